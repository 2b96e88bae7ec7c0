// The whole job of one run, and the clock-based helpers.
#pragma once

namespace kz {

// Runs the program on its command line and returns the exit status.
int run_kzgen(int argc, const char* const* argv);

int clock_value();
int pause_seconds(int n);
int seed_random();
int attempt_limit(int puzzle_type);
bool attempt_accepted();

}  // namespace kz
