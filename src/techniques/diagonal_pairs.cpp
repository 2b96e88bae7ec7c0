// Pair eliminations through the long diagonals, for the diagonal puzzles.
//
// Two cells that see each other and hold the same two candidates x, y take
// one digit each, so a third cell that sees both loses x and y.  Here the pair
// shares a diagonal or a line, and the third cell reaches them through the
// units that the ordinary scans never combine with a diagonal: the cross cells
// of two main-diagonal cells, or the diagonal cell of the partner's line.
//
// Every elimination step removes x from its target cells first, then y, and
// the scan stops right after the first step that removed anything.
#include "driver/puzzle_state.h"
#include "solver/candidates.h"
#include "techniques/scan_helpers.h"
#include "techniques/techniques.h"

namespace kz {
namespace {

constexpr int kLevel = 2;

void remove_pair(int x, int y, int r, int c) {
    ps.current_digit = x;
    eliminate_candidate(r, c);
    ps.current_digit = y;
    eliminate_candidate(r, c);
}

void remove_pair(int x, int y, int r1, int c1, int r2, int c2) {
    ps.current_digit = x;
    eliminate_candidate(r1, c1);
    eliminate_candidate(r2, c2);
    ps.current_digit = y;
    eliminate_candidate(r1, c1);
    eliminate_candidate(r2, c2);
}

}  // namespace

int diagonal_pair_cross() {
    for (int p = 1; p <= 9; ++p) {
        int x, y;
        if (!pair_of(p, p, x, y)) continue;
        for (int r = 1; r <= 9; ++r) {
            if (r == p || !holds_pair(r, r, x, y)) continue;
            remove_pair(x, y, p, r, r, p);
            if (ps.elimination_count > 0) return kLevel;
        }
    }
    return 0;
}

int diagonal_pair_line() {
    for (int p = 1; p <= 9; ++p) {
        int x, y;
        // The main-diagonal cell (p, p) with a partner in its row or column;
        // the target is the main-diagonal cell of the partner's column or row.
        if (pair_of(p, p, x, y)) {
            for (int s = 1; s <= 9; ++s) {
                if (s == p) continue;
                if (holds_pair(p, s, x, y)) {
                    remove_pair(x, y, s, s);
                    if (ps.elimination_count > 0) return kLevel;
                }
                if (holds_pair(s, p, x, y)) {
                    remove_pair(x, y, s, s);
                    if (ps.elimination_count > 0) return kLevel;
                }
            }
        }
        // The anti-diagonal cell (p, 10 - p): all row partners first, then all
        // column partners; the target is the anti-diagonal cell of the
        // partner's column or row.
        const int q = 10 - p;
        if (pair_of(p, q, x, y)) {
            for (int s = 1; s <= 9; ++s) {
                if (s == q || !holds_pair(p, s, x, y)) continue;
                remove_pair(x, y, 10 - s, s);
                if (ps.elimination_count > 0) return kLevel;
            }
            for (int s = 1; s <= 9; ++s) {
                if (s == p || !holds_pair(s, q, x, y)) continue;
                remove_pair(x, y, s, 10 - s);
                if (ps.elimination_count > 0) return kLevel;
            }
        }
    }
    return 0;
}

}  // namespace kz
