// The text picture of the puzzle, kz.txt.
#pragma once

#include "core/published_puzzle.h"

namespace kz {

// Writes the file into `dir` as part of the output set; 0 when it is
// complete, 1 when it cannot be written.
int write_text_grid(const PublishedPuzzle& puzzle, const char* dir);

}  // namespace kz
