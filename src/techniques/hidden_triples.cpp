// Hidden triples: three digits whose cells in a unit all lie within the same
// three cells own those cells, which then drop every other candidate.
//
// The search starts from an anchor, a digit left in exactly three cells, and
// takes as partners digits whose two or three cells lie among the anchor's.
// Triples of three two-cell digits have no anchor; the hidden-pair scans find
// them as triangles.  The second digit runs over all digits but the anchor,
// below it too, so the anchor may be any member of the triple.
//
// One search over a unit of the geometry table serves every unit kind, cells named by their
// position 0-8 in unit order.  The positions of every digit are gathered once
// per unit: the tables change only when a pattern removes something, and the
// scan returns right then.
#include "board/board.h"
#include "board/candidates.h"
#include "techniques/techniques.h"

namespace kz {
namespace {


// A partner sits on exactly the anchor's three cells or on two of them;
// for a member, with two or three positions, that is lying within them.
inline bool fits(int mask, int anchor) { return (mask & ~anchor) == 0; }

}  // namespace

int hidden_triples_in(Board& board, PositionTable& rows, const UnitCells& u) {
    const int* pos = unit_positions(board, rows, u);
    if (pos[kThreePlaceDigits] == 0) return 0;  // no anchor
    const int open = pos[kTwoPlaceDigits] | pos[kThreePlaceDigits];
    const int without_lowest = open & (open - 1);
    if ((without_lowest & (without_lowest - 1)) == 0) return 0;  // fewer than three members: no anchor has two partners
    int members[9], n = 0;  // digits with two or three positions, the only possible members
    for (int m = open; m != 0; m &= m - 1) members[n++] = low_digit(m);
    for (int i = 0; i < n; ++i) {
        const int a = members[i];
        const int anchor = pos[a];
        if ((pos[kThreePlaceDigits] & digit_bit(a)) == 0) continue;
        // The partners in member order: every pair of them, the earlier
        // first, makes a triple with the anchor.
        int partner[9], n_partners = 0;
        for (int j = 0; j < n; ++j) {
            if (j != i && fits(pos[members[j]], anchor)) partner[n_partners++] = members[j];
        }
        if (n_partners < 2) continue;
        // The digits of the anchor's cells that keep_only may strip (cells
        // with two or more candidates); a triple strips only digits beyond
        // its own three.
        int strippable = 0;
        for (int m = anchor; m != 0; m &= m - 1) {
            const int s = u.cell[low_position(m)];
            if (board.cand_count[s] > 1) strippable |= board.cand_mask[s];
        }
        for (int x = 0; x < n_partners; ++x) {
            const int b = partner[x];
            for (int y = x + 1; y < n_partners; ++y) {
                const int e = partner[y];
                if ((strippable & ~(digit_bit(a) | digit_bit(b) | digit_bit(e))) == 0) continue;
                for (int p = 0; p < 9; ++p) {
                    if ((anchor & (1 << p)) != 0) keep_only(board, u, p, a, b, e);
                }
                if (board.elimination_count > 0) return found_subset(board, u, anchor, digit_bit(a) | digit_bit(b) | digit_bit(e));
            }
        }
    }
    return 0;
}

}  // namespace kz
