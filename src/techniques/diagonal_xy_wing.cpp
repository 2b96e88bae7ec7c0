// XY-wing on a long diagonal, for the diagonal puzzles.
//
// Three two-candidate cells of one diagonal, P = {a, b}, S and V, whose
// candidates pair up three digits a, b and c, all see each other.  Each is
// then the pivot of an XY-wing whose wings are the other two, so the digit
// shared by any two of them leaves the two cross cells of that pair (the
// cells that see one of them by row and the other by column).
//
// One search serves both diagonals; a diagonal record gives the cell of
// index i, and the cross cells of indexes i and j are (row(i), col(j)) then
// (row(j), col(i)).  Each pattern makes its six calls before the scan decides
// whether to stop.
#include "driver/puzzle_state.h"
#include "solver/candidates.h"
#include "techniques/scan_helpers.h"
#include "techniques/techniques.h"

namespace kz {
namespace {

constexpr int kLevel = 2;

struct MainDiagonal {
    static int row(int i) { return i; }
    static int col(int i) { return i; }
};

struct AntiDiagonal {
    static int row(int i) { return i; }
    static int col(int i) { return 10 - i; }
};

template <class D>
void remove_from_cross_cells(int digit, int i, int j) {
    ps.current_digit = digit;
    eliminate_candidate(D::row(i), D::col(j));
    eliminate_candidate(D::row(j), D::col(i));
}

template <class D>
int diagonal_xy_wing() {
    for (int p = 1; p <= 9; ++p) {
        int a, b;
        if (!pair_of(D::row(p), D::col(p), a, b)) continue;
        for (int s = 1; s <= 9; ++s) {
            if (s == p) continue;
            int need, c;
            if (!wing_of_pivot(D::row(s), D::col(s), a, b, need, c)) continue;
            const bool s_has_a = need == b;  // S = {a, c} and V = {b, c}, or the other way round
            for (int v = 1; v <= 9; ++v) {
                if (v == p || v == s) continue;
                if (!holds_pair(D::row(v), D::col(v), need, c)) continue;
                // a first, then b, then c; each from the pair of cells sharing it.
                if (s_has_a) {
                    remove_from_cross_cells<D>(a, p, s);
                    remove_from_cross_cells<D>(b, p, v);
                } else {
                    remove_from_cross_cells<D>(a, p, v);
                    remove_from_cross_cells<D>(b, p, s);
                }
                remove_from_cross_cells<D>(c, s, v);
                if (ps.elimination_count > 0) return kLevel;
            }
        }
    }
    return 0;
}

}  // namespace

int xy_wing_main_diagonal() { return diagonal_xy_wing<MainDiagonal>(); }
int xy_wing_anti_diagonal() { return diagonal_xy_wing<AntiDiagonal>(); }

}  // namespace kz
