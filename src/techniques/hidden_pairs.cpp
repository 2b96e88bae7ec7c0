// Hidden pairs and two-position hidden triples.
//
// Within one unit, look at the digits that are left in exactly two cells.  Two
// such digits on the same two cells (a hidden pair), or three whose cell pairs
// form a triangle over three cells (every two pairs meet in one cell), own
// those cells: nothing else can go there, so the cells drop their other
// candidates.  Triples in which a digit has three cells are the hidden-triple
// scans' business.
//
// A cell is named by its position 0-8 in unit order, so one search serves
// lines, boxes and diagonals alike; in a box two positions are the same cell
// exactly when their row and column agree.  The positions of every digit are
// gathered once per unit: the tables change only when a pattern removes
// something, and the scan returns right then.
//
// `match_triangle` is also the triangle test of the naked-pair scans, there
// applied to the digits of three two-candidate cells.
#include "board/board.h"
#include "board/candidates.h"
#include "techniques/techniques.h"

namespace kz {
namespace {


// The search in one unit.  Only first digits in `first_digits` (bit d-1) are
// taken; the diagonal scans pass over digits already placed there.
int hidden_pairs_from(Board& board, PositionTable& rows, const UnitCells& u, int first_digits) {
    const int* pos = unit_positions(board, rows, u);
    const int two = pos[kTwoPlaceDigits];
    if ((two & (two - 1)) == 0) return 0;  // fewer than two members
    int members[9], at[9], n = 0;  // digits with exactly two positions (the only possible members) and theirs
    for (int m = two; m != 0; m &= m - 1) {
        const int d = low_digit(m);
        members[n] = d;
        at[n++] = pos[d];
    }
    for (int i = 0; i + 1 < n; ++i) {
        const int a = members[i];
        if ((first_digits & digit_bit(a)) == 0) continue;
        const int pa = at[i];
        const int p1 = low_position(pa), p2 = high_position(pa);
        for (int j = i + 1; j < n; ++j) {
            const int pb = at[j];
            if ((pa & pb) == 0) continue;  // neither the same cells nor one shared
            const int b = members[j];
            if (pb == pa) {
                keep_only(board, u, p1, a, b, 0);
                keep_only(board, u, p2, a, b, 0);
                if (board.elimination_count > 0) return found_subset(board, u, pa, digit_bit(a) | digit_bit(b));
                continue;  // no third pair can close a triangle with the same two cells
            }
            const int q1 = low_position(pb), q2 = high_position(pb);
            // Two pairs that meet in one cell close a triangle only with the
            // pair of their other two cells.
            const int third = pa ^ pb;
            for (int l = j + 1; l < n; ++l) {
                if (at[l] != third) continue;
                const int e = members[l];
                const int t = match_triangle(p1, p2, q1, q2, low_position(pos[e]), high_position(pos[e]));
                keep_only(board, u, p1, a, b, e);
                keep_only(board, u, p2, a, b, e);
                keep_only(board, u, t == 1 ? q2 : q1, a, b, e);
                if (board.elimination_count > 0) return found_subset(board, u, pa | pb, digit_bit(a) | digit_bit(b) | digit_bit(e));
            }
        }
    }
    return 0;
}

}  // namespace

// Lines and boxes take every digit as a first digit, the diagonals those
// still listed in their summary.
int hidden_pairs_in(Board& board, PositionTable& rows, const UnitCells& u) {
    return hidden_pairs_from(board, rows, u, kAllDigits);
}
int hidden_pairs_in_diagonal(Board& board, PositionTable& rows, const UnitCells& u) {
    return hidden_pairs_from(board, rows, u, board.cand_mask[u.summary]);
}

// The first pair's two values each meet one of the other pairs, and the other
// pairs' remaining values agree: that value is the third vertex.  1 means the
// vertices are x0, x1, x3; 2 means x0, x1, x2; 0 means no triangle.  The rows
// are tried in this fixed order.
int match_triangle(int x0, int x1, int x2, int x3, int x4, int x5) {
    if (x0 == x2 && x1 == x4 && x3 == x5) return 1;
    if (x0 == x2 && x1 == x5 && x3 == x4) return 1;
    if (x0 == x3 && x1 == x4 && x2 == x5) return 2;
    if (x0 == x3 && x1 == x5 && x2 == x4) return 2;
    if (x0 == x4 && x1 == x2 && x3 == x5) return 1;
    if (x0 == x4 && x1 == x3 && x2 == x5) return 2;
    if (x0 == x5 && x1 == x2 && x3 == x4) return 1;
    if (x0 == x5 && x1 == x3 && x2 == x4) return 2;
    return 0;
}

}  // namespace kz
