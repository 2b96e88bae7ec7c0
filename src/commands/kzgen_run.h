// kzgen's run.
#pragma once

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
// end.  The run reads its argument (read_switch), prints the banner and
// makes the puzzle of the PuzzleSpec at the second its start pause ended
// (make_puzzle_at) with kzgen's hooks.
int run_kzgen(Generator& gen, int argc, const char* const* argv);

// kzgen's hooks: the attempt counter on the console, and the console's key
// test in the diagonal search.
MakeHooks kzgen_hooks();

}  // namespace kz
