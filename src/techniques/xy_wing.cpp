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
#include "board/board.h"
#include "board/candidates.h"
#include "techniques/scan_helpers.h"
#include "techniques/techniques.h"

namespace kz {
namespace {


// Wing 1 inside the pivot's box but off the pivot's line, wing 2 on that line
// outside the box.  The cells that see both: wing 1's line inside wing 2's
// box, then the pivot's line inside its own box without the pivot.
template <class L>
int xy_wing_box(Board& board) {
    for (int k = 1; k <= 9; ++k) {
        const UnitCells& box = box_unit(ReadingBox{k});
        if (summary_count(board, box) < 2) continue;
        // The box's two-candidate cells in box order: the pivot and wing 1
        // are both among them.
        int pairs[9], n = 0;
        for (const std::uint8_t s : box.cell) {
            if (board.cand_count[s] == 2) pairs[n++] = s;
        }
        for (int i = 0; i < n; ++i) {
            const int pivot = pairs[i];
            const int pivot_digits = board.cand_mask[pivot];
            const int line = L::line_of(pivot), pivot_pos = L::pos_of(pivot);
            for (int j = 0; j < n; ++j) {
                const int wing1 = pairs[j];
                if (L::line_of(wing1) == line) continue;
                int second, z;
                if (!first_wing_of_pivot(board.cand_mask[wing1], pivot_digits, second, z)) continue;
                const int wing_line = L::line_of(wing1);
                for (int outside = kAllDigits & ~(7 << (3 * third_of(pivot_pos))); outside != 0; outside &= outside - 1) {
                    const int t = low_position(outside);
                    if (pair_digits(board, L::cell(line, t)) != second) continue;
                    const int far_box = 3 * third_of(t);
                    for (int p = far_box; p < far_box + 3; ++p) eliminate_at(board, L::cell(wing_line, p), z);
                    clear_line_in_box<L>(board, line, pivot_pos, z);
                    if (board.elimination_count > 0) return found_wing(board, digit_bit(z), pivot, wing1, L::cell(line, t), -1);
                }
            }
        }
    }
    return 0;
}

}  // namespace

int xy_wing_line(Board& board, PositionTable&) {
    for (int k = 1; k <= 9; ++k) {
        const ReadingBox box_k{k};
        const UnitCells& box = box_unit(box_k);
        if (summary_count(board, box) < 2) continue;
        const int band = third_of(box_row_offset(box_k)), stack = third_of(box_col_offset(box_k));
        for (const std::uint8_t pivot : box.cell) {
            const int pivot_digits = pair_digits(board, pivot);
            if (pivot_digits == 0) continue;
            const UnitCells& column = column_unit(col_of(pivot));
            const UnitCells& row = row_unit(row_of(pivot));
            for (int outside = kAllDigits & ~(7 << (3 * band)); outside != 0; outside &= outside - 1) {
                const int p1 = low_position(outside);
                int second, z;
                if (!first_wing_of_pivot(pair_digits(board, column.cell[p1]), pivot_digits, second, z)) continue;
                for (int across = kAllDigits & ~(7 << (3 * stack)); across != 0; across &= across - 1) {
                    const int p2 = low_position(across);
                    if (pair_digits(board, row.cell[p2]) != second) continue;
                    // The cell in wing 1's row and wing 2's column sees both.
                    eliminate_at(board, row_unit(p1 + 1).cell[p2], z);
                    if (board.elimination_count > 0) return found_wing(board, digit_bit(z), pivot, column.cell[p1], row.cell[p2], -1);
                }
            }
        }
    }
    return 0;
}

int xy_wing_box_column(Board& board, PositionTable&) { return xy_wing_box<ColumnLines>(board); }
int xy_wing_box_row(Board& board, PositionTable&) { return xy_wing_box<RowLines>(board); }

}  // namespace kz
