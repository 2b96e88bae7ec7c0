// XYZ-wing: a three-candidate pivot, a two-candidate wing inside its box
// holding two of the pivot's digits, and a two-candidate wing on the pivot's
// row (or column) outside the box holding the pivot digit the first wing
// lacks plus one digit z of the first wing.  One of the three cells must be z,
// so z leaves the cells that see all three: the rest of the pivot's line
// inside its box.
//
// The row and column scans are one search over "the pivot's line", with the
// orientation records of scan_helpers.h mapping a (line, position) pair back
// onto the tables.  Only the first matching second wing is taken for each
// first wing.
#include "driver/puzzle_state.h"
#include "solver/candidates.h"
#include "techniques/scan_helpers.h"
#include "techniques/techniques.h"
#include "techniques/units.h"

namespace kz {
namespace {

constexpr int kLevel = 3;

// Whether two-candidate cell (r, c) holds two of the pivot digits d[0..2];
// `missing` is then the pivot digit it lacks and w[] its two digits.
bool first_wing(int r, int c, const int d[9], int& missing, int w[9]) {
    if (ps.cand_count[r][c] != 2) return false;
    candidates_of(r, c, w);
    int found = 0;
    missing = 0;
    for (int i = 0; i < 3; ++i) {
        if (w[0] == d[i] || w[1] == d[i]) {
            ++found;
        } else {
            missing = d[i];
        }
    }
    return found == 2;
}

template <class L>
int xyz_wing() {
    for (int k = 1; k <= 9; ++k) {
        if (box_summary_count(k) < 2) continue;
        const int row0 = reading_box_row_offset(k), col0 = reading_box_col_offset(k);
        for (int r = row0 + 1; r <= row0 + 3; ++r) {
            for (int c = col0 + 1; c <= col0 + 3; ++c) {
                if (ps.cand_count[r][c] != 3) continue;
                int d[9];
                candidates_of(r, c, d);
                const int line = L::line_of(r, c), pivot_pos = L::pos_of(r, c);
                const int box_pos = third_offset(pivot_pos);
                for (int r1 = row0 + 1; r1 <= row0 + 3; ++r1) {
                    for (int c1 = col0 + 1; c1 <= col0 + 3; ++c1) {
                        if (L::line_of(r1, c1) == line) continue;
                        int m, w[9];
                        if (!first_wing(r1, c1, d, m, w)) continue;
                        int z = 0;
                        for (int t = 1; t <= 9 && z == 0; ++t) {
                            if (third_offset(t) == box_pos) continue;
                            const int r2 = L::row(line, t), c2 = L::col(line, t);
                            if (ps.cand_count[r2][c2] != 2 || !holds(r2, c2, m)) continue;
                            if (holds(r2, c2, w[0])) z = w[0];
                            else if (holds(r2, c2, w[1])) z = w[1];
                        }
                        if (z == 0) continue;
                        ps.current_digit = z;
                        clear_line_in_box<L>(line, pivot_pos);
                        if (ps.elimination_count > 0) return kLevel;
                    }
                }
            }
        }
    }
    return 0;
}

}  // namespace

int xyz_wing_row() { return xyz_wing<RowLines>(); }
int xyz_wing_column() { return xyz_wing<ColumnLines>(); }

}  // namespace kz
