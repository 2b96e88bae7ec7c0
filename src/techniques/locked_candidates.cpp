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
#include "driver/puzzle_state.h"
#include "solver/candidates.h"
#include "solver/dispatcher.h"
#include "solver/geometry.h"
#include "techniques/techniques.h"
#include "techniques/units.h"

namespace kz {
namespace {

// The level of this family's rows of the ladder, one for all of them.
constexpr int kLevel = ladder_level(locked_column);
static_assert(ladder_level(locked_row) == kLevel);
static_assert(ladder_level(locked_box) == kLevel);
static_assert(ladder_level(locked_main_diagonal) == kLevel);
static_assert(ladder_level(locked_anti_diagonal) == kLevel);
constexpr int kThird = 0x7;                  // unit positions 0-2: one third of a line, one row of a box
constexpr int kBoxFirstColumnPositions = 0x49;  // box positions 0, 3, 6: the first column of a box

using BoxWalk = std::uint8_t[9][9];

// Removes d from the cells of the box that holds third t of line u, except
// the line's own three cells there, in the order of `walk`.
void clear_box_off_line(const UnitCells& u, int t, const BoxWalk& walk, int d) {
    const std::uint8_t* line = u.cell + 3 * t;
    const ReadingBox k = reading_box_of(line[0]);
    const std::uint8_t* box = walk[k.n - 1];
    ps.current_digit = d;
    // No cell of the box off the line holding d: nothing to remove.
    int on_line = 0;
    for (int i = 0; i < 3; ++i) on_line |= 1 << kGeometry.pos_in_box[line[i]];
    if ((unit_positions(box_unit(k))[d] & ~on_line) == 0) return;
    for (int n = 0; n < 9; ++n) {
        const int s = box[n];
        if (s != line[0] && s != line[1] && s != line[2]) eliminate_at(s);
    }
}

// Claiming in one line: digits of `digits` (bit d-1) whose two or three
// positions share a third.
int claim(const UnitCells& u, const BoxWalk& walk, int digits) {
    const int* pos = unit_positions(u);
    for (int d = 1; d <= kDigits; ++d) {
        if ((digits & digit_bit(d)) == 0) continue;
        const int n = bit_count(pos[d]);
        if (n < 2 || n > 3) continue;
        for (int t = 0; t < 3; ++t) {
            if ((pos[d] & ~(kThird << (3 * t))) != 0) continue;
            clear_box_off_line(u, t, walk, d);
            if (ps.elimination_count > 0) return kLevel;
        }
    }
    return 0;
}

// Removes the current digit from the cells of line u outside third t.
void clear_line_off_box(const UnitCells& u, int t) {
    if ((unit_positions(u)[ps.current_digit] & ~(kThird << (3 * t))) == 0) return;  // nothing to remove
    for (int p = 0; p < 9; ++p) {
        if (third_of(p) != t) eliminate_at(u.cell[p]);
    }
}

// Pointing from box k of the reading order into a row or a column.
int point(ReadingBox k) {
    const UnitCells& u = box_unit(k);
    if (summary_count(u) < 2) return 0;
    const int row0 = box_row_offset(k), col0 = box_col_offset(k);
    const int* pos = unit_positions(u);
    for (int d = 1; d <= kDigits; ++d) {
        const int n = bit_count(pos[d]);
        if (n < 2 || n > 3) continue;
        ps.current_digit = d;
        for (int t = 0; t < 3; ++t) {
            if ((pos[d] & ~(kThird << (3 * t))) != 0) continue;
            clear_line_off_box(row_unit(row0 + t + 1), third_of(col0));
            if (ps.elimination_count > 0) return kLevel;
        }
        for (int t = 0; t < 3; ++t) {
            if ((pos[d] & ~(kBoxFirstColumnPositions << t)) != 0) continue;
            clear_line_off_box(column_unit(col0 + t + 1), third_of(row0));
            if (ps.elimination_count > 0) return kLevel;
        }
    }
    return 0;
}

}  // namespace

int locked_column() {
    return first_unit_hit(kFirstColumnUnit, 2,
                          [](const UnitCells& u) { return claim(u, kGeometry.box_by_rows, kAllDigits); });
}

int locked_row() {
    return first_unit_hit(kFirstRowUnit, 2,
                          [](const UnitCells& u) { return claim(u, kGeometry.box_by_columns, kAllDigits); });
}

int locked_box() {
    for (int k = 1; k <= 9; ++k) {
        if (point(ReadingBox{k}) > 0) return kLevel;
    }
    return 0;
}

// The diagonals have no count threshold; a digit already placed on the
// diagonal (gone from its summary) is passed over.
int locked_main_diagonal() {
    const UnitCells& u = main_diagonal_unit();
    return claim(u, kGeometry.box_by_rows, ps.cand_mask[u.summary]);
}

int locked_anti_diagonal() {
    const UnitCells& u = anti_diagonal_unit();
    return claim(u, kGeometry.box_mirrored, ps.cand_mask[u.summary]);
}

}  // namespace kz
