// Naked pairs and bivalue naked triples.
//
// Within one unit, look at the cells left with exactly two candidates.  Two
// such cells with the same two digits (a naked pair), or three whose digit
// pairs form a triangle over three digits, such as {1,5} {1,8} {5,8}, must
// take those digits between them, so every other cell of the unit loses
// them.  Cells with a single candidate are left alone: they are singles for
// the solve loop to place.  Triples with a three-candidate cell are the
// naked-triple scans' business.
//
// One search over a unit of the geometry table serves every unit kind; cells are visited in unit
// order and the cells to clear likewise.  The triangle test is the hidden-pair
// family's `match_triangle`, here applied to digits instead of positions.
#include "board/board.h"
#include "board/candidates.h"
#include "techniques/techniques.h"

namespace kz {
namespace {

constexpr int kNoCell = -1;

// Removes d1, d2, d3 from every cell of the unit other than the pattern
// cells j, m, w that still has two or more candidates, in unit order.
void clear_others(Board& board, const UnitCells& u, int j, int m, int w, int d1, int d2, int d3) {
    for (int n = 0; n < 9; ++n) {
        if (n == j || n == m || n == w) continue;
        const int s = u.cell[n];
        if (board.cand_count[s] >= 2) eliminate_listed_at(board, s, d1, d2, d3);
    }
}

}  // namespace

int naked_pairs_in(Board& board, PositionTable&, const UnitCells& u) {
    int digits[9];
    int pairs[9], n = 0;  // positions of the two-candidate cells, the only possible members
    for (int p = 0; p < 9; ++p) {
        const int s = u.cell[p];
        if (board.cand_count[s] != 2) continue;
        digits[p] = board.cand_mask[s];
        pairs[n++] = p;
    }
    for (int a = 0; a < n; ++a) {
        const int j = pairs[a];
        const int x1 = low_digit(digits[j]), x2 = high_digit(digits[j]);
        for (int b = a + 1; b < n; ++b) {
            const int m = pairs[b];
            if ((digits[j] & digits[m]) == 0) continue;
            if (digits[m] == digits[j]) {
                clear_others(board, u, j, m, kNoCell, x1, x2, 0);
                if (board.elimination_count > 0) return found_subset(board, u, (1 << j) | (1 << m), digits[j]);
                continue;  // a pair never starts a triple search
            }
            const int y1 = low_digit(digits[m]), y2 = high_digit(digits[m]);
            // Two pairs that share one digit close a triangle only with the
            // pair of their other two digits.
            const int third = digits[j] ^ digits[m];
            for (int c = b + 1; c < n; ++c) {
                const int w = pairs[c];
                if (digits[w] != third) continue;
                const int t = match_triangle(x1, x2, y1, y2, low_digit(digits[w]), high_digit(digits[w]));
                clear_others(board, u, j, m, w, x1, x2, t == 1 ? y2 : y1);
                if (board.elimination_count > 0) return found_subset(board, u, (1 << j) | (1 << m) | (1 << w), digits[j] | digits[m]);
            }
        }
    }
    return 0;
}

}  // namespace kz
