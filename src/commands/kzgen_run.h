// kzgen's run, and the set-up every run of the generator starts with.
#pragma once

#include <optional>

#include "generate/generator.h"

namespace kz {

// The exit status of a run whose puzzle was made but whose files could not
// be written.
inline constexpr int kStatusNotWritten = 3;

// Runs the program on its command line and returns the exit status: 2, before
// the start pause, when KZGEN_THREADS is not a valid worker count; 1 when the
// run stopped (a key pressed during the diagonal search, broken tables, a
// text that cannot be converted to CP932, said on standard error);
// kStatusNotWritten when the puzzle's files were not put in place; else 0
// (the usage text alone included).
int run_kzgen(int argc, const char* const* argv);
// The same on the caller's generator, which holds the run's record at the
// end.
int run_kzgen(Generator& gen, int argc, const char* const* argv);

// Sets up the generator for a run whose start pause ended at clock
// value `clock`: a fresh record, the generator seeded from the clock, the
// default symmetry, then the switch of argv[1] read as kzgen reads it (which
// may print the usage text and wait for a character).  kzgen, the benchmarks
// and the tests all start their runs here.  Returns nothing when a puzzle is
// to be made, else the status the run ends with (see read_switch).
std::optional<int> start_run(Generator& gen, int clock, int argc, const char* const* argv);

}  // namespace kz
