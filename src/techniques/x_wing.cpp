// X-wing: when a digit is left in exactly the same two cells of each of two
// rows, those two rows take it in opposite columns, so the digit leaves both
// columns everywhere else.  The column scan is the same rule turned through
// ninety degrees.
//
// Both scans are one search over "lines" and "positions along a line", the
// row and column orientation records of scan_helpers.h.  A line only matters
// when it has exactly two positions.
#include "board/board.h"
#include "board/candidates.h"
#include "techniques/scan_helpers.h"
#include "techniques/techniques.h"

namespace kz {
namespace {


template <class L>
int x_wing(Board& board, PositionTable& rows) {
    const LinePositions P = line_positions<L>(board, rows);
    for (int base = 1; base <= 8; ++base) {
        if (line_summary_count<L>(board, base) < 2) continue;
        for (int m = P[base - 1][kTwoPlaceDigits]; m != 0; m &= m - 1) {
            const int d = low_digit(m);
            const int pos = P[base - 1][d];
            for (int partner = base + 1; partner <= 9; ++partner) {
                if (P[partner - 1][d] != pos) continue;
                const int p1 = low_position(pos), p2 = high_position(pos);
                const int pattern = (1 << (base - 1)) | (1 << (partner - 1));
                if (!held_elsewhere<L>(board, rows, d, p1, pattern) && !held_elsewhere<L>(board, rows, d, p2, pattern)) break;
                for (int line = 1; line <= 9; ++line) {
                    if (line == base || line == partner) continue;
                    eliminate_at(board, L::cell(line, p1), d);
                    eliminate_at(board, L::cell(line, p2), d);
                }
                if (board.elimination_count > 0) return found_fish<L>(board, d, pattern);
                break;  // a pattern that removed nothing ends this base line's digit
            }
        }
    }
    return 0;
}

}  // namespace

int x_wing_row(Board& board, PositionTable& rows) { return x_wing<RowLines>(board, rows); }
int x_wing_column(Board& board, PositionTable& rows) { return x_wing<ColumnLines>(board, rows); }

}  // namespace kz
