// Solution grids: a stored seed grid disguised by random transformations.
#pragma once

#include "generate/generator.h"

namespace kz {

inline constexpr int kSeedGridCount = 39;
inline constexpr int kDiagonalSeedGridCount = 28;  // seeds 0-27 hold both diagonals
extern const char* const kSeedGrids[kSeedGridCount];

// Puts a seed grid in the puzzle grid; in the diagonal search, shuffles it
// until both diagonals hold every digit.  A key that the generator's key
// test (gen.hooks.key_test) finds waiting during the search ends it: the
// stop is recorded in gen.solver.stop and returned.
Stop pick_seed_grid(Generator& gen);
// Disguises the puzzle grid and makes it a solution of `type`: the diagonal
// types keep the diagonals, the others are shuffled further.  A grid that
// fails its check after the shuffle is a fault of the program: the stop is
// recorded in gen.solver.stop and returned.
Stop shuffle_grid(Generator& gen, PuzzleType type);
// 0 when the puzzle grid is a solution of `type`, else the first kind of
// unit that is not: 1 a row, 2 a column, 3 a box, 4 the main diagonal, 5 the
// anti-diagonal.
int validate_grid(Generator& gen, PuzzleType type);
int check_diagonals(Generator& gen);

}  // namespace kz
