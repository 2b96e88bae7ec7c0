// The kzgrade command: grades a file of puzzles by the solver's ladder.
#pragma once

#include "solver/solver.h"

namespace kz {

// Runs kzgrade on its command line and returns the exit status: 0 when every
// line was a puzzle, a comment or empty; 1 when some line was not a puzzle
// (each got one message on standard error, the others were graded); 2 for a
// usage error or input or output that cannot be read or written; with
// --pages also 1 when a puzzle's folder could not be written.
// `source_images` is the images folder of the source tree, used for --pages
// when the program does not run from an installation.
int run_kzgrade(int argc, const char* const* argv, const char* source_images);

}  // namespace kz
