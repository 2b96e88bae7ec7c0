// The whole job of one run, and the clock-based helpers.
#pragma once

namespace kz {

// The exit status of a run whose puzzle was made but whose files could not
// be written.
inline constexpr int kStatusNotWritten = 3;

// Runs the program on its command line and returns the exit status: 2, before
// the start pause, when KZGEN_THREADS is not a valid worker count;
// kStatusNotWritten when the puzzle's files were not put in place; else 0.
int run_kzgen(int argc, const char* const* argv);

// The attempt loop alone, on the workers set by set_worker_count: returns the
// number of the accepted attempt, or 0 when none was accepted
// (ps.solve_status then is 0).
int make_puzzle();

// Sets up this thread's record for a run whose start pause ended at clock
// value `clock`: a fresh record, the generator seeded from the clock, the
// default symmetry, then the switch of argv[1] read as kzgen reads it (which
// may print the usage text and wait for a character).  kzgen, the benchmarks
// and the tests all start their runs here.
void start_run(int clock, int argc, const char* const* argv);

int clock_value();
int pause_seconds(int n);
int seed_random();
int attempt_limit(int puzzle_type);
bool attempt_accepted();

// The clue removal of an attempt whose solution grid is made (only the
// thinning with `thin_only`, the unchecked step being done), and whether
// the attempt is accepted; the record and the generator are left as the
// solver alone leaves them.
bool remove_and_accept(bool thin_only);

}  // namespace kz
