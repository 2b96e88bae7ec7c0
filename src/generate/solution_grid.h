// Solution grids: a stored seed grid disguised by random transformations.
#pragma once

#include "generate/generator.h"

namespace kz {

inline constexpr int kSeedGridCount = 39;
inline constexpr int kDiagonalSeedGridCount = 28;  // seeds 0-27 hold both diagonals
extern const char* const kSeedGrids[kSeedGridCount];

int pick_seed_grid(Generator& gen);
int shuffle_grid(Generator& gen);
int validate_grid(Generator& gen);
int check_diagonals(Generator& gen);

}  // namespace kz
