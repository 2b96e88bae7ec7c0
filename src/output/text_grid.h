// The text picture of the puzzle, kz.txt.
#pragma once

#include "core/published_puzzle.h"
#include "output/text_file.h"

namespace kz {

// Writes the file into `dir` as part of the output set: kWritten when it is
// complete, else why it is not.
FileResult write_text_grid(const PublishedPuzzle& puzzle, const char* dir);

}  // namespace kz
