// Locked candidates: when every cell of a unit that can still take a digit
// lies where the unit crosses a second unit, the digit must go into that
// crossing, so it leaves the rest of the second unit.
//
// Claiming works from a line (column, row, long diagonal) into the box that
// holds one third of it; pointing works from a box into the row or column
// its cells share.  Only digits with two or three positions count: one is a
// single, left to the solve loop, and four never fit a third.
//
// The claiming scans share one search over a Unit.  What differs between
// them, besides the skip rule, is the order in which the six box cells off
// the line are visited; `BoxWalk` names the three orders in use.  The scan
// returns after the first pattern that removed something, so the order of
// units, digits and cells decides which elimination a pass makes.
#include "driver/puzzle_state.h"
#include "solver/candidates.h"
#include "techniques/techniques.h"
#include "techniques/units.h"

namespace kz {
namespace {

constexpr int kLevel = 1;
constexpr int kThird = 0x7;      // unit positions 0-2: one third of a line, one row of a box
constexpr int kBoxColumn0 = 0x49;  // box positions 0, 3, 6: the first column of a box

// Order of the crossing box's cells: which coordinate is the outer loop, and
// whether the columns run right to left (the anti-diagonal walks its third
// by row, taking columns in the order the diagonal meets them).
enum class BoxWalk { rows_outer, columns_outer, rows_outer_columns_descending };

// Removes d from the cells of the box that holds third t of line u, except
// the line's own three cells there, in the order `walk`.
void clear_box_off_line(const Unit& u, int t, BoxWalk walk, int d) {
    const int first = 3 * t;
    const int row0 = third_offset(u.row[first]);
    const int col0 = third_offset(u.col[first]);
    ps.current_digit = d;
    for (int outer = 0; outer < 3; ++outer) {
        for (int inner = 0; inner < 3; ++inner) {
            int i, j;
            switch (walk) {
                case BoxWalk::rows_outer: i = row0 + outer + 1; j = col0 + inner + 1; break;
                case BoxWalk::columns_outer: i = row0 + inner + 1; j = col0 + outer + 1; break;
                default: i = row0 + outer + 1; j = col0 + 3 - inner; break;
            }
            bool on_line = false;
            for (int p = first; p < first + 3; ++p) on_line = on_line || (u.row[p] == i && u.col[p] == j);
            if (!on_line) eliminate_candidate(i, j);
        }
    }
}

// Claiming in one line: digits of `digits` (bit d-1) whose two or three
// positions share a third.
int claim(const Unit& u, BoxWalk walk, int digits) {
    int pos[kDigits + 1];
    digit_positions(u, pos);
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

// Pointing from box k of the reading order into a row or a column.
int point(int k) {
    const Unit u = box_unit(k);
    if (summary_count(u) < 2) return 0;
    const int row0 = reading_box_row_offset(k), col0 = reading_box_col_offset(k);
    int pos[kDigits + 1];
    digit_positions(u, pos);
    for (int d = 1; d <= kDigits; ++d) {
        const int n = bit_count(pos[d]);
        if (n < 2 || n > 3) continue;
        ps.current_digit = d;
        for (int t = 0; t < 3; ++t) {
            if ((pos[d] & ~(kThird << (3 * t))) != 0) continue;
            const int r = row0 + t + 1;
            for (int j = 1; j <= 9; ++j) {
                if (j <= col0 || j > col0 + 3) eliminate_candidate(r, j);
            }
            if (ps.elimination_count > 0) return kLevel;
        }
        for (int t = 0; t < 3; ++t) {
            if ((pos[d] & ~(kBoxColumn0 << t)) != 0) continue;
            const int c = col0 + t + 1;
            for (int i = 1; i <= 9; ++i) {
                if (i <= row0 || i > row0 + 3) eliminate_candidate(i, c);
            }
            if (ps.elimination_count > 0) return kLevel;
        }
    }
    return 0;
}

}  // namespace

int locked_column() {
    return first_unit_hit<column_unit>(2, [](const Unit& u) { return claim(u, BoxWalk::rows_outer, kAllDigits); });
}

int locked_row() {
    return first_unit_hit<row_unit>(2, [](const Unit& u) { return claim(u, BoxWalk::columns_outer, kAllDigits); });
}

int locked_box() {
    for (int k = 1; k <= 9; ++k) {
        if (point(k) > 0) return kLevel;
    }
    return 0;
}

// The diagonals have no count threshold; a digit already placed on the
// diagonal (gone from its summary) is passed over.
int locked_main_diagonal() {
    return claim(main_diagonal_unit(), BoxWalk::rows_outer, digit_mask(0, 0));
}

int locked_anti_diagonal() {
    return claim(anti_diagonal_unit(), BoxWalk::rows_outer_columns_descending, digit_mask(0, kAntiColumn));
}

}  // namespace kz
