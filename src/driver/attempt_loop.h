// The whole job of one run, and the clock-based helpers.
#pragma once

#include "driver/generator.h"

namespace kz {

// Runs the program on its command line and returns the exit status: 2, before
// the start pause, when KZGEN_THREADS is not a valid worker count.
int run_kzgen(int argc, const char* const* argv);
// The same on the caller's generator, which holds the run's record at the
// end.
int run_kzgen(Generator& gen, int argc, const char* const* argv);

// The attempt loop alone, on the workers set by set_worker_count: returns the
// number of the accepted attempt, or 0 when none was accepted
// (gen.solver.solve_status then is 0).
int make_puzzle(Generator& gen);

// Sets up the generator for a run whose start pause ended at clock
// value `clock`: a fresh record, the generator seeded from the clock, the
// default symmetry, then the switch of argv[1] read as kzgen reads it (which
// may print the usage text and wait for a character).  kzgen, the benchmarks
// and the tests all start their runs here.
void start_run(Generator& gen, int clock, int argc, const char* const* argv);

int clock_value();
int pause_seconds(int n);
int seed_random(Generator& gen);
int attempt_limit(int puzzle_type);
bool attempt_accepted(Generator& gen);

// The clue removal of an attempt whose solution grid is made (only the
// thinning with `thin_only`, the unchecked step being done), and whether
// the attempt is accepted; the record and the generator are left as the
// solver alone leaves them.
bool remove_and_accept(Generator& gen, bool thin_only);

}  // namespace kz
