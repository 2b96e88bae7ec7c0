// Solution grids: a stored seed grid disguised by random transformations.
#pragma once

#include "generate/generator.h"

namespace kz {

inline constexpr int kSeedGridCount = 39;
inline constexpr int kDiagonalSeedGridCount = 28;  // seeds 0-27 hold both diagonals
extern const char* const kSeedGrids[kSeedGridCount];

// Puts a seed grid in the puzzle grid; in the diagonal search, shuffles it
// until both diagonals hold every digit.  A key pressed during the search
// ends it: the stop is recorded in gen.solver.stop and returned.
Stop pick_seed_grid(Generator& gen);
// Disguises the puzzle grid and makes it the solution.  A grid that fails its
// check after the shuffle is a fault of the program: the stop is recorded in
// gen.solver.stop and returned.
Stop shuffle_grid(Generator& gen);
int validate_grid(Generator& gen);
int check_diagonals(Generator& gen);

}  // namespace kz
