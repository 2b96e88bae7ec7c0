// Locked candidates: when every cell of a unit that can still take a digit
// lies where the unit crosses a second unit, the digit must go into that
// crossing, so it leaves the rest of the second unit.
//
// Claiming works from a line (column, row, long diagonal) into the box that
// holds one third of it; pointing works from a box into the row or column
// its cells share.  Only digits with two or three positions count: one is a
// single, left to the solve loop, and four never fit a third.
//
// The claiming scans share one search over a unit.  What differs between
// them, besides the skip rule, is the order in which the box cells off the
// line are visited: a column and the main diagonal walk the box row by row, a
// row walks it column by column, and the anti-diagonal row by row with the
// columns right to left (the order the diagonal meets them).  The geometry
// table holds the three walks.  The scan returns after the first pattern that
// removed something, so the order of units, digits and cells decides which
// elimination a pass makes.
#include "board/board.h"
#include "board/candidates.h"
#include "core/geometry.h"
#include "techniques/techniques.h"

namespace kz {
namespace {


using BoxWalk = std::uint8_t[9][9];

// Digits of three cells: those in any of them, and those in two or more.
struct Trio {
    int any;
    int twice;
};
Trio trio(int a, int b, int c) { return {a | b | c, (a & b) | (a & c) | (b & c)}; }

// For three disjoint trios covering a unit, the digits with two or more
// cells in trio t and none in the other two: exactly the digits whose two or
// three positions share that third.
void confined(const Trio t[3], int only[3]) {
    for (int i = 0; i < 3; ++i) only[i] = t[i].twice & ~(t[(i + 1) % 3].any | t[(i + 2) % 3].any);
}

// Removes d from the cells of the box that holds third t of line u, except
// the line's own three cells there, in the order of `walk`.
void clear_box_off_line(Board& board, const UnitCells& u, int t, const BoxWalk& walk, int d) {
    const std::uint8_t* line = u.cell + 3 * t;
    const std::uint8_t* box = walk[reading_box_of(line[0]).n - 1];
    for (int n = 0; n < 9; ++n) {
        const int s = box[n];
        if (s != line[0] && s != line[1] && s != line[2]) eliminate_at(board, s, d);
    }
}

// The digits listed in the six box cells off third t of line u.
int off_line_digits(Board& board, const UnitCells& u, int t) {
    const int k = static_cast<int>(&u - kGeometry.unit);
    const std::uint8_t* s = kGeometry.off_line[k][t];
    return board.cand_mask[s[0]] | board.cand_mask[s[1]] | board.cand_mask[s[2]] | board.cand_mask[s[3]] | board.cand_mask[s[4]] |
           board.cand_mask[s[5]];
}

// Claiming in one line: digits of `digits` (bit d-1) whose two or three
// positions share a third, digits ascending.  A digit its box lists nowhere
// off the line has nothing to clear, so the clearing starts at the first
// digit the box lists off the line.
// Hands on the cells of u at the positions of a position mask that list d,
// where the digit is locked, and returns kFound.
int found_in(const Board& board, const UnitCells& u, int positions, int d) {
    if (board.found_step != nullptr) {
        FoundStep& step = start_step(*board.found_step, digit_bit(d));
        for (int p = 0; p < 9; ++p) {
            if ((positions & (1 << p)) != 0 && (board.cand_mask[u.cell[p]] & digit_bit(d)) != 0) {
                add_cell(step, u.cell[p], CellRole::kLocked);
            }
        }
    }
    return kFound;
}

int claim(Board& board, const UnitCells& u, const BoxWalk& walk, int digits) {
    Trio thirds[3];
    for (int t = 0; t < 3; ++t) {
        const std::uint8_t* c = u.cell + 3 * t;
        thirds[t] = trio(board.cand_mask[c[0]], board.cand_mask[c[1]], board.cand_mask[c[2]]);
    }
    int only[3];
    confined(thirds, only);
    const int confined_digits = (only[0] | only[1] | only[2]) & digits;
    if (confined_digits == 0) return 0;
    int removable = 0;
    for (int t = 0; t < 3; ++t) {
        if ((only[t] & digits) != 0) removable |= only[t] & digits & off_line_digits(board, u, t);
    }
    for (int m = removable; m != 0; m &= m - 1) {
        const int bit = m & -m;
        const int t = (only[0] & bit) != 0 ? 0 : (only[1] & bit) != 0 ? 1 : 2;
        clear_box_off_line(board, u, t, walk, low_digit(bit));
        if (board.elimination_count > 0) return found_in(board, u, 7 << (3 * t), low_digit(bit));
    }
    return 0;
}

// The digits listed in the cells of line u outside third t.
int outside_third_digits(Board& board, const UnitCells& u, int t) {
    const std::uint8_t* a = u.cell + (t == 0 ? 3 : 0);  // the other two thirds
    const std::uint8_t* b = u.cell + (t == 2 ? 3 : 6);
    return board.cand_mask[a[0]] | board.cand_mask[a[1]] | board.cand_mask[a[2]] | board.cand_mask[b[0]] | board.cand_mask[b[1]] |
           board.cand_mask[b[2]];
}

// Removes digit d from the cells of line u outside third t.
void clear_line_off_box(Board& board, const UnitCells& u, int t, int d) {
    for (int p = 0; p < 9; ++p) {
        if (third_of(p) != t) eliminate_at(board, u.cell[p], d);
    }
}

// Pointing from box k of the reading order into a row or a column: digits
// ascending, for each the box's rows and then its columns.
int point(Board& board, ReadingBox k) {
    const UnitCells& u = box_unit(k);
    const int row0 = box_row_offset(k), col0 = box_col_offset(k);
    int m[9];
    for (int p = 0; p < 9; ++p) m[p] = board.cand_mask[u.cell[p]];
    Trio rows[3], columns[3];
    for (int t = 0; t < 3; ++t) {
        rows[t] = trio(m[3 * t], m[3 * t + 1], m[3 * t + 2]);
        columns[t] = trio(m[t], m[t + 3], m[t + 6]);
    }
    int in_row[3], in_column[3];
    confined(rows, in_row);
    confined(columns, in_column);
    // A row or column that lists a confined digit nowhere outside the box has
    // nothing to clear, so only the digits some line would lose are taken up.
    int row_loses[3], column_loses[3];
    int removable = 0;
    for (int t = 0; t < 3; ++t) {
        row_loses[t] = in_row[t] == 0 ? 0 : in_row[t] & outside_third_digits(board, row_unit(row0 + t + 1), third_of(col0));
        column_loses[t] =
            in_column[t] == 0 ? 0 : in_column[t] & outside_third_digits(board, column_unit(col0 + t + 1), third_of(row0));
        removable |= row_loses[t] | column_loses[t];
    }
    for (int digits = removable; digits != 0; digits &= digits - 1) {
        const int bit = digits & -digits;
        const int d = low_digit(bit);
        for (int t = 0; t < 3; ++t) {
            if ((row_loses[t] & bit) == 0) continue;
            clear_line_off_box(board, row_unit(row0 + t + 1), third_of(col0), d);
            if (board.elimination_count > 0) return found_in(board, u, 7 << (3 * t), d);
        }
        for (int t = 0; t < 3; ++t) {
            if ((column_loses[t] & bit) == 0) continue;
            clear_line_off_box(board, column_unit(col0 + t + 1), third_of(row0), d);
            if (board.elimination_count > 0) return found_in(board, u, 0111 << t, d);
        }
    }
    return 0;
}

}  // namespace

int locked_in_column(Board& board, PositionTable&, const UnitCells& u) {
    return claim(board, u, kGeometry.box_by_rows, kAllDigits);
}
int locked_in_row(Board& board, PositionTable&, const UnitCells& u) {
    return claim(board, u, kGeometry.box_by_columns, kAllDigits);
}
int locked_in_box(Board& board, PositionTable&, const UnitCells& u) {
    return point(board, reading_box_of(u.cell[0]));
}

// A digit already placed on the diagonal (gone from its summary) is passed
// over.
int locked_in_main_diagonal(Board& board, PositionTable&, const UnitCells& u) {
    return claim(board, u, kGeometry.box_by_rows, board.cand_mask[u.summary]);
}
int locked_in_anti_diagonal(Board& board, PositionTable&, const UnitCells& u) {
    return claim(board, u, kGeometry.box_mirrored, board.cand_mask[u.summary]);
}

}  // namespace kz
