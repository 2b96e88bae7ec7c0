// The work of kzbatch: many seconds' puzzles, each in its own folder.
#pragma once

#include "generate/generator.h"

#include <string>

namespace kz::batch {

// Runs kzbatch on its command line; returns the exit status: 0 when the
// batch ran, 1 when a folder or the overview could not be written, 2 for a
// bad command line or an output directory that cannot be used.
// `source_images` is the images folder of the source tree, used when the
// program does not run from an installation.
int run_kzbatch(int argc, const char* const* argv, const char* source_images);

}  // namespace kz::batch
