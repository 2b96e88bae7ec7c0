// Puzzles read from a file or standard input, opened by text_input_open of
// platform/text_io.h: its lines fed through a PuzzleReader, and each puzzle
// and each bad line's message handed on in the order of the file.  kzgrade
// and kzprint read their puzzle files through this one loop.
#pragma once

#include <cstddef>
#include <functional>

#include "grade/puzzle_reader.h"

namespace kz {

// Takes one puzzle or message; false stops the reading.
using PuzzleTaker = std::function<bool(const ReadPuzzle& item)>;

// Reads the open input to its end, or until `take` returns false, handing
// `take` each item as soon as the reader has it.  Returns 0 then, or 1 on a
// read error with its reason; the items before it have been taken.
int read_puzzles(PuzzleReader& reader, const PuzzleTaker& take, char* reason, std::size_t reason_capacity);

}  // namespace kz
