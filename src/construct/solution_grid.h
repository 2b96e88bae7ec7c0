// Solution grids: a stored seed grid disguised by random transformations.
#pragma once

namespace kz {

inline constexpr int kSeedGridCount = 39;
inline constexpr int kDiagonalSeedGridCount = 28;  // seeds 0-27 hold both diagonals
extern const char* const kSeedGrids[kSeedGridCount];

int pick_seed_grid();
int shuffle_grid();
int validate_grid();
int check_diagonals();

}  // namespace kz
