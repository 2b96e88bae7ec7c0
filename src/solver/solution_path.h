// The solving path of the finished puzzle and its hint lists.
#pragma once

namespace kz {

// Hint kinds.
inline constexpr int kHintGuessed = 9;

// Move-log branch of place_digit: logs the placement just made at (r, c).
void record_placement(int r, int c, int d);

void record_solution_path();
// The conversion step of record_solution_path: turns the move log as it stands
// into hint_codes entries column*1000 + row*100 + digit*10 + kind.
void convert_move_log();
void build_hint_lists();

}  // namespace kz
