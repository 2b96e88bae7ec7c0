// The three files of a finished puzzle written into a given directory.
#pragma once

namespace kz {

// Writes kz.txt, kz.htm and kz_k.htm of the puzzle in this thread's record
// into `dir` (which must exist).  True when all three are in place.  Safe to
// call from several threads: one set is written at a time.
bool write_puzzle_files(const char* dir);

}  // namespace kz
