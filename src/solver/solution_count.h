// An exact count of the solutions of puzzle_grid, for the acceptance test of
// the guess puzzles.
#pragma once

namespace kz {

// Counts the solutions of the clues in puzzle_grid, stopping at `limit`.  The
// long diagonals count as units for the diagonal types.  Draws no random
// numbers and leaves every field of the record as it was.
int count_solutions(int limit);

}  // namespace kz
