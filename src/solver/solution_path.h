// The solving path of the finished puzzle and its hint lists.
#pragma once

namespace kz {

// Hint kinds.
inline constexpr int kHintGuessed = 9;

// Move-log branch of place_digit: logs the placement just made at (r, c).
void record_placement(int r, int c);

void record_solution_path();
void build_hint_lists();

}  // namespace kz
