// The whole job of one run, and the clock-based helpers.
#pragma once

namespace kz {

// Runs the program on its command line and returns the exit status.
int run_kzgen(int argc, const char* const* argv);

// The attempt loop alone: returns the number of the accepted attempt, or 0
// when none was accepted (ps.solve_status then is 0).
int make_puzzle();

int clock_value();
int pause_seconds(int n);
int seed_random();
int attempt_limit(int puzzle_type);
bool attempt_accepted();

}  // namespace kz
