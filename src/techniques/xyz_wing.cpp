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
#include "board/board.h"
#include "board/candidates.h"
#include "techniques/scan_helpers.h"
#include "techniques/techniques.h"

namespace kz {
namespace {


// Whether two-candidate cell s holds two of the three pivot digits
// `pivot`; `missing` is then the pivot digit it lacks and w0 < w1 its two
// digits.
bool first_wing(Board& board, int s, int pivot, int& missing, int& w0, int& w1) {
    const int wing = pair_digits(board, s);
    if (wing == 0 || (wing & ~pivot) != 0) return false;
    missing = low_digit(pivot & ~wing);
    w0 = low_digit(wing);
    w1 = high_digit(wing);
    return true;
}

// Hands the wing on when the board keeps found steps: the second wing is
// the first cell along the pivot's line outside its box that the scan took,
// the first holding m and z.
template <class L>
int found_xyz_wing(const Board& board, int pivot, int wing1, int m, int z) {
    if (board.found_step == nullptr) return kFound;
    const int line = L::line_of(pivot), pivot_pos = L::pos_of(pivot);
    int wing2 = -1;
    for (int t = 0; t < 9 && wing2 < 0; ++t) {
        const int digits = pair_digits(board, L::cell(line, t));
        if (third_of(t) != third_of(pivot_pos) && (digits & digit_bit(m)) != 0 && (digits & digit_bit(z)) != 0) {
            wing2 = L::cell(line, t);
        }
    }
    return found_wing(board, digit_bit(z), pivot, wing1, wing2, -1);
}

template <class L>
int xyz_wing(Board& board) {
    for (int k = 1; k <= 9; ++k) {
        const UnitCells& box = box_unit(ReadingBox{k});
        if (summary_count(board, box) < 2) continue;
        for (const std::uint8_t pivot : box.cell) {
            if (board.cand_count[pivot] != 3) continue;
            const int pivot_digits = board.cand_mask[pivot];
            const int line = L::line_of(pivot), pivot_pos = L::pos_of(pivot);
            for (const std::uint8_t wing1 : box.cell) {
                if (L::line_of(wing1) == line) continue;
                int m, w0, w1;
                if (!first_wing(board, wing1, pivot_digits, m, w0, w1)) continue;
                int z = 0;
                for (int t = 0; t < 9 && z == 0; ++t) {
                    if (third_of(t) == third_of(pivot_pos)) continue;
                    const int wing2 = pair_digits(board, L::cell(line, t));
                    if ((wing2 & digit_bit(m)) == 0) continue;
                    if ((wing2 & digit_bit(w0)) != 0) z = w0;
                    else if ((wing2 & digit_bit(w1)) != 0) z = w1;
                }
                if (z == 0) continue;
                clear_line_in_box<L>(board, line, pivot_pos, z);
                if (board.elimination_count > 0) return found_xyz_wing<L>(board, pivot, wing1, m, z);
            }
        }
    }
    return 0;
}

}  // namespace

int xyz_wing_row(Board& board, PositionTable&) { return xyz_wing<RowLines>(board); }
int xyz_wing_column(Board& board, PositionTable&) { return xyz_wing<ColumnLines>(board); }

}  // namespace kz
