// X-wing: when a digit is left in exactly the same two cells of each of two
// rows, those two rows take it in opposite columns, so the digit leaves both
// columns everywhere else.  The column scan is the same rule turned through
// ninety degrees.
//
// Both scans are one search over "lines" and "positions along a line", the
// row and column orientation records of scan_helpers.h.  A line only matters
// when it has exactly two positions, so position collection stops at the
// third.
#include "driver/puzzle_state.h"
#include "solver/candidates.h"
#include "techniques/scan_helpers.h"
#include "techniques/techniques.h"

namespace kz {
namespace {

constexpr int kLevel = 2;

template <class L>
int x_wing() {
    for (int base = 1; base <= 8; ++base) {
        if (L::summary_count(base) < 2) continue;
        for (int d = 1; d <= 9; ++d) {
            int pos[3];
            if (positions_along<L, 3>(base, d, pos) != 2) continue;
            for (int partner = base + 1; partner <= 9; ++partner) {
                int other[3];
                if (positions_along<L, 3>(partner, d, other) != 2 || other[0] != pos[0] || other[1] != pos[1]) continue;
                ps.current_digit = d;
                for (int line = 1; line <= 9; ++line) {
                    if (line == base || line == partner) continue;
                    eliminate_candidate(L::row(line, pos[0]), L::col(line, pos[0]));
                    eliminate_candidate(L::row(line, pos[1]), L::col(line, pos[1]));
                }
                if (ps.elimination_count > 0) return kLevel;
                break;  // a pattern that removed nothing ends this base line's digit
            }
        }
    }
    return 0;
}

}  // namespace

int x_wing_row() { return x_wing<RowLines>(); }
int x_wing_column() { return x_wing<ColumnLines>(); }

}  // namespace kz
