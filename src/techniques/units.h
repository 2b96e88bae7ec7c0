// Small helpers shared by the technique scans: the cells of a unit in unit
// order, summary counts, the candidate digits of a slot, digit and position
// masks, and the walk over the nine units of one kind.
//
// Unit order is fixed: a column top to bottom, a row left to right, a box row
// by row, a diagonal by ascending row.  Boxes here are taken in reading order
// (k = 1..9 left to right across the bands); `summary_row`/`summary_col` name
// the unit's summary slot in the tables, whose boxes are numbered down the
// columns.
//
// Two kinds of bit mask appear in the scans: a digit mask has bit d-1 for
// digit d, a position mask bit p for unit position p (0-8).
#pragma once

#include <bit>

#include "driver/puzzle_state.h"
#include "solver/candidates.h"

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

// The summary count of box k of the reading order.
inline int box_summary_count(int k) { return ps.cand_count[reading_box_slot(k)][kBoxColumn]; }

// Writes the candidate digits of slot [i][j] in ascending order into
// digits[] and returns how many there are.
inline int candidates_of(int i, int j, int digits[9]) {
    int n = 0;
    for (int d = 1; d <= kDigits; ++d) {
        if (holds(i, j, d)) digits[n++] = d;
    }
    return n;
}


inline int digit_bit(int d) { return 1 << (d - 1); }



// Lowest and highest digit of a non-empty digit mask.
inline int low_digit(int mask) { return std::countr_zero(static_cast<unsigned>(mask)) + 1; }
inline int high_digit(int mask) { return 32 - std::countl_zero(static_cast<unsigned>(mask)); }

// Lowest and highest position of a non-empty position mask.
inline int low_position(int mask) { return std::countr_zero(static_cast<unsigned>(mask)); }
inline int high_position(int mask) { return 31 - std::countl_zero(static_cast<unsigned>(mask)); }

// For every digit d, the position mask of the cells of u that still hold d.
inline void digit_positions(const Unit& u, int pos[kDigits + 1]) {
    for (int d = 1; d <= kDigits; ++d) pos[d] = 0;
    for (int p = 0; p < 9; ++p) {
        for (int m = digit_mask(u.row[p], u.col[p]); m != 0; m &= m - 1) pos[low_digit(m)] |= 1 << p;
    }
}

// Strips the cell at position p of u down to the digits a, b, e (0 for none);
// a cell with a single candidate left is not touched.
inline void keep_only(const Unit& u, int p, int a, int b, int e) {
    const int i = u.row[p], j = u.col[p];
    if (ps.cand_count[i][j] > 1) eliminate_except(i, j, a, b, e);
}

// Runs `search` over the nine units UnitOf(1) .. UnitOf(9) in that order,
// passing over units whose summary count is below `min_count`, and returns
// the first nonzero result (a level, or kContradiction); 0 when every unit
// gave 0.
template <Unit (*UnitOf)(int), class Search>
inline int first_unit_hit(int min_count, Search search) {
    for (int k = 1; k <= 9; ++k) {
        const Unit u = UnitOf(k);
        if (summary_count(u) < min_count) continue;
        const int result = search(u);
        if (result != 0) return result;
    }
    return 0;
}

}  // namespace kz
