// XY-wing: a two-candidate pivot {a, b} with two two-candidate wings {a, z}
// and {b, z} that both see it.  Whichever digit the pivot takes, one wing
// becomes z, so every cell that sees both wings loses z.
//
// The three scans differ only in where the wings may lie: one in the pivot's
// column and one in its row (both outside its box), or one inside the box and
// the other along the pivot's column or row.  The two box scans are one
// search over "the pivot's line", with the orientation records of
// scan_helpers.h mapping a (line, position) pair back onto the tables.  Each
// wing combination is processed as a whole set before the scan decides whether
// to stop.
#include "driver/puzzle_state.h"
#include "solver/candidates.h"
#include "techniques/scan_helpers.h"
#include "techniques/techniques.h"
#include "techniques/units.h"

namespace kz {
namespace {

constexpr int kLevel = 2;

// Wing 1 inside the pivot's box but off the pivot's line, wing 2 on that line
// outside the box.  The cells that see both: wing 1's line inside wing 2's
// box, then the pivot's line inside its own box without the pivot.
template <class L>
int xy_wing_box() {
    for (int k = 1; k <= 9; ++k) {
        if (box_summary_count(k) < 2) continue;
        const int row0 = reading_box_row_offset(k), col0 = reading_box_col_offset(k);
        for (int r = row0 + 1; r <= row0 + 3; ++r) {
            for (int c = col0 + 1; c <= col0 + 3; ++c) {
                int a, b;
                if (!pair_of(r, c, a, b)) continue;
                const int line = L::line_of(r, c), pivot_pos = L::pos_of(r, c);
                const int box_pos = third_offset(pivot_pos);  // the box's offset along the line
                for (int r1 = row0 + 1; r1 <= row0 + 3; ++r1) {
                    for (int c1 = col0 + 1; c1 <= col0 + 3; ++c1) {
                        if (L::line_of(r1, c1) == line) continue;
                        int need, z;
                        if (!wing_of_pivot(r1, c1, a, b, need, z)) continue;
                        const int wing_line = L::line_of(r1, c1);
                        for (int t = 1; t <= 9; ++t) {
                            if (third_offset(t) == box_pos) continue;
                            if (!holds_pair(L::row(line, t), L::col(line, t), need, z)) continue;
                            ps.current_digit = z;
                            const int far_box = third_offset(t);
                            for (int i = 1; i <= 3; ++i) {
                                eliminate_candidate(L::row(wing_line, far_box + i), L::col(wing_line, far_box + i));
                            }
                            clear_line_in_box<L>(line, pivot_pos);
                            if (ps.elimination_count > 0) return kLevel;
                        }
                    }
                }
            }
        }
    }
    return 0;
}

}  // namespace

int xy_wing_line() {
    for (int k = 1; k <= 9; ++k) {
        if (box_summary_count(k) < 2) continue;
        const int row0 = reading_box_row_offset(k), col0 = reading_box_col_offset(k);
        for (int r = row0 + 1; r <= row0 + 3; ++r) {
            for (int c = col0 + 1; c <= col0 + 3; ++c) {
                int a, b;
                if (!pair_of(r, c, a, b)) continue;
                for (int r1 = 1; r1 <= 9; ++r1) {
                    if (third_offset(r1) == row0) continue;
                    int need, z;
                    if (!wing_of_pivot(r1, c, a, b, need, z)) continue;
                    for (int c2 = 1; c2 <= 9; ++c2) {
                        if (third_offset(c2) == col0 || !holds_pair(r, c2, need, z)) continue;
                        // (r1, c2) shares a row with wing 1 and a column with wing 2.
                        ps.current_digit = z;
                        eliminate_candidate(r1, c2);
                        if (ps.elimination_count > 0) return kLevel;
                    }
                }
            }
        }
    }
    return 0;
}

int xy_wing_box_column() { return xy_wing_box<ColumnLines>(); }
int xy_wing_box_row() { return xy_wing_box<RowLines>(); }

}  // namespace kz
