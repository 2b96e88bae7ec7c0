// Helpers shared by the fish scans (X-wing, swordfish, jellyfish) and the
// wing scans (XY-, XYZ- and WXYZ-wing, and on the long diagonals the pair
// eliminations and the XY-wing).
//
// A "line" is a row or a column and a "position" a place 1-9 along it.  The
// two orientation records map a (line, position) pair back onto the tables
// and a cell onto its line and position, so that one search written over
// lines serves rows and columns alike.  The summary slot of a line is the
// row's [r][0] or the column's [0][c].
//
// Besides the positions of a digit along a line, the wing scans share the
// clearing of a pivot's line inside its box and the tests of two-candidate
// cells: every wing, and most pivots, hold exactly two digits.
#pragma once

#include "driver/puzzle_state.h"
#include "solver/candidates.h"
#include "techniques/units.h"

namespace kz {

// Rows as lines: line r, position c is cell (r, c).
struct RowLines {
    static int row(int line, int) { return line; }
    static int col(int, int pos) { return pos; }
    static int line_of(int r, int) { return r; }
    static int pos_of(int, int c) { return c; }
    static int summary_count(int line) { return ps.cand_count[line][0]; }
    static bool summary_holds(int line, int d) { return holds(line, 0, d); }
};

// Columns as lines: line c, position r is cell (r, c).
struct ColumnLines {
    static int row(int, int pos) { return pos; }
    static int col(int line, int) { return line; }
    static int line_of(int, int c) { return c; }
    static int pos_of(int r, int) { return r; }
    static int summary_count(int line) { return ps.cand_count[0][line]; }
    static bool summary_holds(int line, int d) { return holds(0, line, d); }
};

// Positions of d along `line`, ascending, into pos[]; the walk stops once
// kMost have been found, so the result is how many there are, capped at kMost.
template <class L, int kMost>
int positions_along(int line, int d, int pos[kMost]) {
    int n = 0;
    for (int p = 1; p <= 9 && n < kMost; ++p) {
        if (holds(L::row(line, p), L::col(line, p), d)) pos[n++] = p;
    }
    return n;
}

// Removes the current digit from the pivot's line inside the pivot's box,
// along the line, the pivot's own cell excepted.
template <class L>
void clear_line_in_box(int line, int pivot_pos) {
    const int box_pos = third_offset(pivot_pos);
    for (int i = 1; i <= 3; ++i) {
        if (box_pos + i == pivot_pos) continue;
        eliminate_candidate(L::row(line, box_pos + i), L::col(line, box_pos + i));
    }
}

// Digits a < b of a two-candidate cell; false for any other cell.
inline bool pair_of(int r, int c, int& a, int& b) {
    if (ps.cand_count[r][c] != 2) return false;
    int digits[9];
    candidates_of(r, c, digits);
    a = digits[0];
    b = digits[1];
    return true;
}

// True for a two-candidate cell holding x and y, that is exactly {x, y}.
inline bool holds_pair(int r, int c, int x, int y) {
    return ps.cand_count[r][c] == 2 && holds(r, c, x) && holds(r, c, y);
}

// Whether cell (r, c) can be the first wing of pivot {a, b}: a two-candidate
// cell with exactly one of a and b plus a digit z outside the pivot.  `need`
// is the pivot digit that the second wing must then hold besides z.
inline bool wing_of_pivot(int r, int c, int a, int b, int& need, int& z) {
    int x, y;
    if (!pair_of(r, c, x, y)) return false;
    const bool has_a = x == a || y == a;
    const bool has_b = x == b || y == b;
    if (has_a == has_b) return false;  // the pivot's own pair, or no pivot digit
    const int shared = has_a ? a : b;
    z = x == shared ? y : x;
    need = has_a ? b : a;
    return true;
}

}  // namespace kz
