// XY-wing on a long diagonal, for the diagonal puzzles.
//
// Three two-candidate cells of one diagonal, P = {a, b}, S and V, whose
// candidates pair up three digits a, b and c, all see each other.  Each is
// then the pivot of an XY-wing whose wings are the other two, so the digit
// shared by any two of them leaves the two cross cells of that pair (the
// cells that see one of them by row and the other by column).
//
// One search serves both diagonals, walking the diagonal's unit in the
// geometry table; the cross cells of diagonal cells (r1, c1) and (r2, c2) are
// (r1, c2) then (r2, c1).  Each pattern makes its six calls before the scan decides
// whether to stop.
#include "board/board.h"
#include "board/candidates.h"
#include "techniques/scan_helpers.h"
#include "techniques/techniques.h"

namespace kz {
namespace {


// Removes digit from the two cross cells of diagonal cells s1 and s2.
void remove_from_cross_cells(Board& board, int digit, int s1, int s2) {
    eliminate_candidate(board, row_of(s1), col_of(s2), digit);
    eliminate_candidate(board, row_of(s2), col_of(s1), digit);
}

int diagonal_xy_wing(Board& board, const UnitCells& diagonal) {
    for (int p = 0; p < 9; ++p) {
        const int pivot = diagonal.cell[p];
        const int pivot_digits = pair_digits(board, pivot);
        if (pivot_digits == 0) continue;
        const int a = low_digit(pivot_digits), b = high_digit(pivot_digits);
        for (int s = 0; s < 9; ++s) {
            if (s == p) continue;
            const int wing_s = diagonal.cell[s];
            const int s_digits = pair_digits(board, wing_s);
            int second, c;
            if (!first_wing_of_pivot(s_digits, pivot_digits, second, c)) continue;
            const bool s_has_a = (s_digits & digit_bit(a)) != 0;  // S = {a, c} and V = {b, c}, or the other way round
            for (int v = 0; v < 9; ++v) {
                if (v == p || v == s) continue;
                const int wing_v = diagonal.cell[v];
                if (pair_digits(board, wing_v) != second) continue;
                // a first, then b, then c; each from the pair of cells sharing it.
                if (s_has_a) {
                    remove_from_cross_cells(board, a, pivot, wing_s);
                    remove_from_cross_cells(board, b, pivot, wing_v);
                } else {
                    remove_from_cross_cells(board, a, pivot, wing_v);
                    remove_from_cross_cells(board, b, pivot, wing_s);
                }
                remove_from_cross_cells(board, c, wing_s, wing_v);
                if (board.elimination_count > 0) return found_wing(board, pivot_digits | digit_bit(c), pivot, wing_s, wing_v, -1);
            }
        }
    }
    return 0;
}

}  // namespace

int xy_wing_main_diagonal(Board& board, PositionTable&) { return diagonal_xy_wing(board, main_diagonal_unit()); }
int xy_wing_anti_diagonal(Board& board, PositionTable&) { return diagonal_xy_wing(board, anti_diagonal_unit()); }

}  // namespace kz
