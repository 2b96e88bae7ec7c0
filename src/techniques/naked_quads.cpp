// Naked quads in lines: four cells of a column or a row, each with two to
// four candidates, whose candidates together are exactly four digits must
// take those digits, so the other five cells of the line lose them.
//
// Sets of four cells are tried in lexicographic order of their positions.
// Cells outside the two-to-four range can never belong to a quad, so only
// the sets drawn from the remaining cells are formed, in the same relative
// order, and a set is given up as soon as its digits pass four.
//
// Four such cells with fewer than four digits together cannot all be filled.
// Consistent tables never show that; a wrong placement tried by the bivalue
// trial can.  The scan reports the contradiction; inside the trial the
// solve is then stuck, outside it the tables themselves are broken and the
// solve stops.
#include "board/board.h"
#include "board/candidates.h"
#include "techniques/techniques.h"

namespace kz {
namespace {

constexpr int kQuad = 4;

// Removes the quad's digits from the line's cells outside the set, cells in
// unit order and digits ascending.
void clear_outside(Board& board, const UnitCells& u, const int set[kQuad], int digits) {
    for (int n = 0, k = 0; n < 9; ++n) {
        if (k < kQuad && set[k] == n) { ++k; continue; }
        const int cell = u.cell[n];
        if ((digits & board.cand_mask[cell]) == 0) continue;  // nothing to remove here
        for (int d = 1; d <= kDigits; ++d) {
            if ((digits & digit_bit(d) & board.cand_mask[cell]) != 0) {
                eliminate_at(board, cell, d);
            }
        }
    }
}

// The quad search in one line.  Returns kFound, 0, or kContradiction.
}  // namespace

int naked_quads_in(Board& board, PositionTable& rows, const UnitCells& u) {
    int open[9], mask[9], n = 0;
    for (int p = 0; p < 9; ++p) {
        const int s = u.cell[p];
        const int count = board.cand_count[s];
        if (count >= 2 && count <= kQuad) {
            open[n] = p;
            mask[n] = board.cand_mask[s];
            ++n;
        }
    }
    // Each loop stops where too few cells are left after it to fill the set:
    // the sets it would still start have no fourth cell.
    for (int a = 0; a + 3 < n; ++a) {
        for (int b = a + 1; b + 2 < n; ++b) {
            const int ab = mask[a] | mask[b];
            if (bit_count(ab) > kQuad) continue;
            for (int c = b + 1; c + 1 < n; ++c) {
                const int abc = ab | mask[c];
                if (bit_count(abc) > kQuad) continue;
                for (int d = c + 1; d < n; ++d) {
                    const int digits = abc | mask[d];
                    const int total = bit_count(digits);
                    if (total > kQuad) continue;
                    if (total < kQuad) return kContradiction;
                    // The cells outside the set that list a quad digit; with
                    // none the clearing would remove nothing.
                    const int* pos = unit_positions(board, rows, u);
                    int listed = 0;
                    for (int m = digits; m != 0; m &= m - 1) listed |= pos[low_digit(m)];
                    const int in_set = (1 << open[a]) | (1 << open[b]) | (1 << open[c]) | (1 << open[d]);
                    if ((listed & ~in_set) == 0) continue;
                    const int set[kQuad] = {open[a], open[b], open[c], open[d]};
                    clear_outside(board, u, set, digits);
                    if (board.elimination_count > 0) return found_subset(board, u, in_set, digits);
                }
            }
        }
    }
    return 0;
}

}  // namespace kz
