// WXYZ-wing: a four-candidate pivot d1 < d2 < d3 < d4, a two-candidate wing
// inside its box holding two of those digits, and two two-candidate wings on
// the pivot's column (or row) outside the box.  All three wings hold the same
// digit z, each paired with a different one of the other three pivot digits,
// so some cell of the four is z and z leaves the rest of the pivot's line
// inside its box.
//
// Which z and which wing pairs are tried for a given first wing is the fixed
// choice table below, first choice before second for every candidate row of
// wing 2.  The column and row scans are one search over "the pivot's line",
// the orientation records of scan_helpers.h.  The scans stop at the first
// cell from which z was actually removed.
#include "board/board.h"
#include "board/candidates.h"
#include "techniques/scan_helpers.h"
#include "techniques/techniques.h"

namespace kz {
namespace {


// Digits are indexes 0-3 into the pivot's ascending digits.
struct Choice {
    int z;
    int wing2[2];
    int wing3[2];
};
struct ChoiceRow {
    int wing1[2];
    Choice choice[2];
};
// For wing 1 = {d2, d3} wing 2 takes the higher of the two remaining digits
// and wing 3 the lower; every other row is the other way round.
constexpr ChoiceRow kChoices[6] = {
    {{0, 1}, {{0, {0, 2}, {0, 3}}, {1, {1, 2}, {1, 3}}}},
    {{0, 2}, {{0, {0, 1}, {0, 3}}, {2, {1, 2}, {2, 3}}}},
    {{0, 3}, {{0, {0, 1}, {0, 2}}, {3, {1, 3}, {2, 3}}}},
    {{1, 2}, {{1, {1, 3}, {0, 1}}, {2, {2, 3}, {0, 2}}}},
    {{1, 3}, {{1, {0, 1}, {1, 2}}, {3, {0, 3}, {2, 3}}}},
    {{2, 3}, {{2, {0, 2}, {1, 2}}, {3, {0, 3}, {1, 3}}}},
};

// The choice-table row of a first wing in cell s, or null when the cell does
// not hold two of the pivot's digits d[0..3].
const ChoiceRow* choices_for(const Board& board, int s, const int d[4]) {
    if (board.cand_count[s] != 2) return nullptr;
    const int mask = board.cand_mask[s];
    for (const ChoiceRow& row : kChoices) {
        if ((mask & digit_bit(d[row.wing1[0]])) != 0 && (mask & digit_bit(d[row.wing1[1]])) != 0) return &row;
    }
    return nullptr;
}

template <class L>
int wxyz_wing(Board& board) {
    for (int k = 1; k <= 9; ++k) {
        const UnitCells& box = box_unit(ReadingBox{k});
        if (summary_count(board, box) < 2) continue;
        for (const std::uint8_t pivot : box.cell) {
            if (board.cand_count[pivot] != 4) continue;
            int d[4];
            lowest_digits(board.cand_mask[pivot], 4, d);
            const int line = L::line_of(pivot), pivot_pos = L::pos_of(pivot);
            const int box_line = band_offset(line), box_pos = 3 * third_of(pivot_pos);
            // Wing 1: the box's other lines outer, positions along them inner.
            for (int wing_line = box_line + 1; wing_line <= box_line + 3; ++wing_line) {
                if (wing_line == line) continue;
                for (int pos = box_pos; pos < box_pos + 3; ++pos) {
                    const ChoiceRow* row = choices_for(board, L::cell(wing_line, pos), d);
                    if (row == nullptr) continue;
                    for (int t2 = 0; t2 < 9; ++t2) {
                        if (3 * third_of(t2) == box_pos) continue;
                        for (const Choice& ch : row->choice) {
                            if (!holds_pair(board, L::cell(line, t2), d[ch.wing2[0]], d[ch.wing2[1]])) continue;
                            for (int t3 = 0; t3 < 9; ++t3) {
                                if (3 * third_of(t3) == box_pos) continue;
                                if (!holds_pair(board, L::cell(line, t3), d[ch.wing3[0]], d[ch.wing3[1]])) continue;
                                // Unlike the other wing scans, stop at the first cell that lost z.
                                for (int p = box_pos; p < box_pos + 3; ++p) {
                                    if (p == pivot_pos) continue;
                                    eliminate_at(board, L::cell(line, p), d[ch.z]);
                                    if (board.elimination_count > 0) {
                                        return found_wing(board, digit_bit(d[ch.z]), pivot, L::cell(wing_line, pos), L::cell(line, t2),
                                                          L::cell(line, t3));
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }
    return 0;
}

}  // namespace

int wxyz_wing_column(Board& board, PositionTable&) { return wxyz_wing<ColumnLines>(board); }
int wxyz_wing_row(Board& board, PositionTable&) { return wxyz_wing<RowLines>(board); }

}  // namespace kz
