// An exact count of the solutions of puzzle_grid, for the acceptance test of
// the guess puzzles.
#pragma once

namespace kz {

// Counts the solutions of the clues in puzzle_grid, stopping at `limit`.  The
// long diagonals count as units for the diagonal types.  Draws no random
// numbers and leaves every field of the record as it was.
int count_solutions(int limit);

// The first solution the last count_solutions found (cells 1-9 of `grid`);
// false when it found none.
bool first_solution(int grid[10][10]);

}  // namespace kz
