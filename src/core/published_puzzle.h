// The published puzzle: what the writers of the files and pages need, and
// nothing of the solver that made it.
#pragma once

#include "core/puzzle_type.h"

namespace kz {

inline constexpr int kPublishedHints = 71;

struct PublishedPuzzle {
    int puzzle_grid[10][10];    // the clues, 1-based, 0 for a blank
    int solution_grid[10][10];  // the answer
    int clue_count;
    // The hints in solving order, ending with a 0: kind * 10 + digit, and the
    // cell (row - 1) * 9 + column - 1 of each.
    int hint_codes[kPublishedHints];
    int hint_cells[kPublishedHints];
    PuzzleType puzzle_type;
    int difficulty_level;
};

}  // namespace kz
