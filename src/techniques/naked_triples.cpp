// Naked triples: three cells of a unit whose candidates together are just
// three digits must take those digits, so the other cells of the unit lose
// them.
//
// The search starts from an anchor, a cell with exactly three candidates, and
// takes as partners cells holding the same three digits or two of them.
// Triples of three two-candidate cells have no anchor; the naked-pair scans
// find them as triangles.  The second cell runs over every position but the
// anchor's, before it too, so the anchor may be any cell of the triple.
//
// One search over a unit of the geometry table serves every unit kind, cells visited and cleared
// in unit order.  Unlike the pair scans, the clearing passes every other cell
// to `eliminate_listed`, a single-candidate cell included.
#include "board/board.h"
#include "board/candidates.h"
#include "techniques/scan_helpers.h"
#include "techniques/techniques.h"

namespace kz {
namespace {


// A partner holds all three anchor digits with three candidates, or two of
// them with two.
inline bool fits(int count, int mask, int anchor) {
    if (count == 3) return (mask & anchor) == anchor;
    return count == 2 && bit_count(mask & anchor) >= 2;
}

}  // namespace

int naked_triples_in(Board& board, PositionTable& rows, const UnitCells& u) {
    bool anchored = false;  // some cell with exactly three candidates
    for (const std::uint8_t s : u.cell) {
        if (board.cand_count[s] == 3) {
            anchored = true;
            break;
        }
    }
    if (!anchored) return 0;
    int count[9], digits[9];
    int open[9], n_open = 0;  // positions with two or three candidates, the only possible members
    for (int p = 0; p < 9; ++p) {
        const int s = u.cell[p];
        count[p] = board.cand_count[s];
        digits[p] = board.cand_mask[s];
        if (count[p] == 2 || count[p] == 3) open[n_open++] = p;
    }
    for (int i = 0; i < n_open; ++i) {
        const int q = open[i];
        if (count[q] != 3) continue;
        const int anchor = digits[q];
        int listed[3];
        lowest_digits(anchor, 3, listed);
        int partner[9], n_partners = 0;
        for (int j = 0; j < n_open; ++j) {
            if (j != i && fits(count[open[j]], digits[open[j]], anchor)) partner[n_partners++] = open[j];
        }
        if (n_partners < 2) continue;
        const int* pos = unit_positions(board, rows, u);
        int holding = 0;  // positions listing an anchor digit
        for (int m = anchor; m != 0; m &= m - 1) holding |= pos[low_digit(m)];
        for (int a = 0; a < n_partners; ++a) {
            for (int b = a + 1; b < n_partners; ++b) {
                const int p = partner[a], f = partner[b];
                // When no other cell lists an anchor digit the clearing
                // removes nothing.
                const int triple = (1 << q) | (1 << p) | (1 << f);
                if ((holding & ~triple) == 0) continue;
                for (int g = 0; g < 9; ++g) {
                    if (g != q && g != p && g != f) eliminate_listed_at(board, u.cell[g], listed[0], listed[1], listed[2]);
                }
                if (board.elimination_count > 0) return found_subset(board, u, triple, anchor);
            }
        }
    }
    return 0;
}

}  // namespace kz
