// The three files of a puzzle - kz.txt, kz.htm and kz_k.htm - written as one
// set into a directory.
#pragma once

#include "core/published_puzzle.h"
#include "output/text_file.h"

namespace kz {

// Writes the text grid, the puzzle page and the answer page of `puzzle` into
// `dir` and puts them in place together.  kWritten when all three are in
// place; otherwise why the first that failed did not get written, and none
// of the earlier files there is touched.  Safe to call from several threads:
// one set is written at a time.
FileResult write_puzzle_files(const PublishedPuzzle& puzzle, const char* dir);

}  // namespace kz
