// Helpers shared by the fish scans (X-wing, swordfish, jellyfish) and the
// wing scans (XY-, XYZ- and WXYZ-wing, and on the long diagonals the pair
// eliminations and the XY-wing).
//
// A "line" is a row or a column, numbered 1-9, and a "position" the place
// 0-8 of a cell along it (its position in the unit).  The two orientation
// records map a (line, position) pair onto a cell slot through the geometry
// table and a cell back onto its line and position, so that one search
// written over lines serves rows and columns alike.
//
// Besides the positions of a digit along a line, the wing scans share the
// clearing of a pivot's line inside its box and the tests of two-candidate
// cells: every wing, and most pivots, hold exactly two digits.
#pragma once

#include "board/board.h"
#include "board/candidates.h"
#include "core/geometry.h"
#include "techniques/positions.h"
#include "techniques/techniques.h"

namespace kz {

// Rows as lines: line r, position c-1 is cell (r, c).
struct RowLines {
    static const UnitCells& unit(int line) { return row_unit(line); }
    static const UnitCells& cross(int pos) { return column_unit(pos + 1); }  // the line through position pos the other way
    static int cell(int line, int pos) { return row_unit(line).cell[pos]; }
    static int line_of(int s) { return row_of(s); }
    static int pos_of(int s) { return col_of(s) - 1; }
};

// Columns as lines: line c, position r-1 is cell (r, c).
struct ColumnLines {
    static const UnitCells& unit(int line) { return column_unit(line); }
    static const UnitCells& cross(int pos) { return row_unit(pos + 1); }
    static int cell(int line, int pos) { return column_unit(line).cell[pos]; }
    static int line_of(int s) { return col_of(s); }
    static int pos_of(int s) { return row_of(s) - 1; }
};

template <class L>
int line_summary_count(const Board& board, int line) { return board.cand_count[L::unit(line).summary]; }

// The position masks of every digit along all nine lines: row line-1, entry
// d.  Fetched once by a scan that walks many lines and digits.
using LinePositions = const int (*)[kPositionRow];
// When the rows of all nine lines are known and shared, each request would
// return its row untouched, so one test of the nine bits stands for them.
template <class L>
LinePositions line_positions(const Board& board, PositionTable& t) {
    const auto first = &L::unit(1) - kGeometry.unit;
    const std::uint32_t lines = std::uint32_t{kAllDigits} << first;
    if (!position_rows_shared(board, t) || (t.known & lines) != lines) {
        for (int line = 1; line <= 9; ++line) unit_positions(board, t, L::unit(line));
    }
    return &t.of[first];
}

// Whether some line outside `lines` (bit line-1 for each) holds d at
// position p, that is whether clearing d from position p of every other
// line can remove anything.
template <class L>
bool held_elsewhere(const Board& board, PositionTable& t, int d, int p, int lines) {
    return (unit_positions(board, t, L::cross(p))[d] & ~lines) != 0;
}

// Removes digit d from the pivot's line inside the pivot's box, along the
// line, the pivot's own cell excepted.
template <class L>
void clear_line_in_box(Board& board, int line, int pivot_pos, int d) {
    const int first = 3 * third_of(pivot_pos);
    for (int p = first; p < first + 3; ++p) {
        if (p != pivot_pos) eliminate_at(board, L::cell(line, p), d);
    }
}

// The cells of u that list digit d, in unit order.
inline void add_cells_holding(FoundStep& step, const Board& board, const UnitCells& u, int d, CellRole role) {
    for (const std::uint8_t s : u.cell) {
        if ((board.cand_mask[s] & digit_bit(d)) != 0) add_cell(step, s, role);
    }
}

// Hands a fish to the board's found step when it keeps one: digit d's cells on the base
// lines (bit line-1 of `lines` for each), line by line; returns kFound.
template <class L>
int found_fish(const Board& board, int d, int lines) {
    if (board.found_step == nullptr) return kFound;
    FoundStep& step = start_step(*board.found_step, digit_bit(d));
    for (int line = 1; line <= 9; ++line) {
        if ((lines & (1 << (line - 1))) != 0) add_cells_holding(step, board, L::unit(line), d, CellRole::kBase);
    }
    return kFound;
}

// Hands a wing to the board's found step when it keeps one: the pivot, then the pincers
// (the third -1 for none), and the digits it removes; returns kFound.  Out
// of line, so that the wing scans' loops do not carry its code.
[[gnu::noinline]] inline int found_wing(const Board& board, int digits, int pivot, int pincer1, int pincer2, int pincer3) {
    if (board.found_step == nullptr) return kFound;
    FoundStep& step = start_step(*board.found_step, digits);
    add_cell(step, pivot, CellRole::kPivot);
    add_cell(step, pincer1, CellRole::kPincer);
    add_cell(step, pincer2, CellRole::kPincer);
    if (pincer3 >= 0) add_cell(step, pincer3, CellRole::kPincer);
    return kFound;
}

// The n lowest digits of a mask that lists at least n, ascending.
inline void lowest_digits(int mask, int n, int d[]) {
    for (int i = 0; i < n; ++i, mask &= mask - 1) d[i] = low_digit(mask);
}

// Digits a < b of a two-candidate cell; false for any other cell.
inline bool pair_of(const Board& board, int s, int& a, int& b) {
    if (board.cand_count[s] != 2) return false;
    const int mask = board.cand_mask[s];
    a = low_digit(mask);
    b = low_digit(mask & (mask - 1));
    return true;
}

// The digit mask of a two-candidate cell, 0 for any other cell.  The wing
// tests below read as mask tests on it: holding x and y is being exactly
// digit_bit(x) | digit_bit(y).
inline int pair_digits(const Board& board, int s) { return board.cand_count[s] == 2 ? board.cand_mask[s] : 0; }

// Whether a two-candidate cell with digits `wing` (pair_digits) can be the
// first wing of a two-candidate pivot with digits `pivot`: it shares exactly
// one of them and holds a digit z outside the pivot.  `second` is then the
// digit mask the second wing must hold (the pivot digit the first lacks, and
// z).
inline bool first_wing_of_pivot(int wing, int pivot, int& second, int& z) {
    if ((wing & pivot) == 0 || wing == pivot) return false;
    second = wing ^ pivot;
    z = low_digit(wing & ~pivot);
    return true;
}

// True for a two-candidate cell holding x and y, that is exactly {x, y}.
inline bool holds_pair(const Board& board, int s, int x, int y) {
    const int both = digit_bit(x) | digit_bit(y);
    return board.cand_count[s] == 2 && (board.cand_mask[s] & both) == both;
}

}  // namespace kz
