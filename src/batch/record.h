// What the overview needs to know about one second of a batch, kept beside
// the puzzle's files as kzbatch.txt (or, for a second without a puzzle, as
// the note DIR/<stem>-HHMMSS.nopuzzle): UTF-8 key=value lines.
//
//     switch=/15
//     second=09:00:00
//     puzzle=made            (or none)
//     attempts=17            (for none: the attempts made, all failed)
//     clues=24
//     hints_singles=47 hints_level1=3 ... hints_guess=0   (one per line)
//     puzzle_grid=0030...   (81 cells, row 1 first, 0 for a blank)
//     solution_grid=4135... (81 digits)
//
// The two grids tell a puzzle that repeats one of an earlier second; a
// record written before they were kept lacks them and is read without.
#pragma once

#include "core/published_puzzle.h"

#include <string>

namespace kz::batch {

// Hint counts by kind: [0] no new technique level (singles), [1]-[4] the
// technique levels, [5] digits decided by the trial.
inline constexpr int kHintColumns = 6;

struct PuzzleRecord {
    std::string sw;
    int second = 0;
    bool made = false;
    int attempts = 0;
    int clues = 0;
    int hints[kHintColumns] = {};
    std::string puzzle_grid;    // "" when the record does not say
    std::string solution_grid;
};

std::string record_text(const PuzzleRecord& record);
// False unless every key is there with a valid value.
bool parse_record(const std::string& text, PuzzleRecord& record);

// The record of a published puzzle made at `second` in `attempts` attempts.
PuzzleRecord record_of_puzzle(const PublishedPuzzle& puzzle, const std::string& sw, int second, int attempts);

}  // namespace kz::batch
