// Small helpers shared by the technique scans: the cells of a unit in unit
// order and the candidate digits of a slot.
//
// Unit order is fixed: a column top to bottom, a row left to right, a box row
// by row, a diagonal by ascending row.  Boxes here are taken in reading order
// (k = 1..9 left to right across the bands); `summary_row`/`summary_col` name
// the unit's summary slot in the tables, whose boxes are numbered down the
// columns.
#pragma once

#include "driver/puzzle_state.h"

namespace kz {

struct Unit {
    int row[9];
    int col[9];
    int summary_row;
    int summary_col;
};

inline Unit column_unit(int c) {
    Unit u{};
    for (int p = 0; p < 9; ++p) { u.row[p] = p + 1; u.col[p] = c; }
    u.summary_row = 0;
    u.summary_col = c;
    return u;
}

inline Unit row_unit(int r) {
    Unit u{};
    for (int p = 0; p < 9; ++p) { u.row[p] = r; u.col[p] = p + 1; }
    u.summary_row = r;
    u.summary_col = 0;
    return u;
}

// Box k of the reading order.
inline Unit box_unit(int k) {
    Unit u{};
    const int row0 = reading_box_row_offset(k), col0 = reading_box_col_offset(k);
    for (int p = 0; p < 9; ++p) { u.row[p] = row0 + p / 3 + 1; u.col[p] = col0 + p % 3 + 1; }
    u.summary_row = reading_box_slot(k);
    u.summary_col = kBoxColumn;
    return u;
}

inline Unit main_diagonal_unit() {
    Unit u{};
    for (int p = 0; p < 9; ++p) { u.row[p] = p + 1; u.col[p] = p + 1; }
    u.summary_row = 0;
    u.summary_col = 0;
    return u;
}

inline Unit anti_diagonal_unit() {
    Unit u{};
    for (int p = 0; p < 9; ++p) { u.row[p] = p + 1; u.col[p] = 9 - p; }
    u.summary_row = 0;
    u.summary_col = kAntiColumn;
    return u;
}

inline int summary_count(const Unit& u) { return ps.cand_count[u.summary_row][u.summary_col]; }

// Writes the candidate digits of slot [i][j] in ascending order into
// digits[] and returns how many there are.
inline int candidates_of(int i, int j, int digits[9]) {
    int n = 0;
    for (int d = 1; d <= kDigits; ++d) {
        if (holds(i, j, d)) digits[n++] = d;
    }
    return n;
}

}  // namespace kz
