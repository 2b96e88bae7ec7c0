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
#include "board/board.h"
#include "board/candidates.h"
#include "techniques/scan_helpers.h"
#include "techniques/techniques.h"

namespace kz {
namespace {


void remove_pair(Board& board, int x, int y, int s) {
    eliminate_at(board, s, x);
    eliminate_at(board, s, y);
}

void remove_pair(Board& board, int x, int y, int s1, int s2) {
    eliminate_at(board, s1, x);
    eliminate_at(board, s2, x);
    eliminate_at(board, s1, y);
    eliminate_at(board, s2, y);
}

// Hands the pair {x, y} of cells s1 and s2 to the board's found step when it keeps one;
// returns kFound.
int found_pair(const Board& board, int x, int y, int s1, int s2) {
    if (board.found_step == nullptr) return kFound;
    FoundStep& step = start_step(*board.found_step, digit_bit(x) | digit_bit(y));
    add_cell(step, s1, CellRole::kSubset);
    add_cell(step, s2, CellRole::kSubset);
    return kFound;
}

}  // namespace

int diagonal_pair_cross(Board& board, PositionTable&) {
    const UnitCells& diagonal = main_diagonal_unit();
    for (int p = 0; p < 9; ++p) {
        int x, y;
        if (!pair_of(board, diagonal.cell[p], x, y)) continue;
        for (int q = 0; q < 9; ++q) {
            if (q == p || !holds_pair(board, diagonal.cell[q], x, y)) continue;
            // The cross cells: (p, q) and (q, p), counted from 1.
            remove_pair(board, x, y, row_unit(p + 1).cell[q], row_unit(q + 1).cell[p]);
            if (board.elimination_count > 0) return found_pair(board, x, y, diagonal.cell[p], diagonal.cell[q]);
        }
    }
    return 0;
}

int diagonal_pair_line(Board& board, PositionTable&) {
    const UnitCells& main = main_diagonal_unit();
    const UnitCells& anti = anti_diagonal_unit();
    for (int p = 0; p < 9; ++p) {
        int x, y;
        // The main-diagonal cell of row p+1 with a partner in its row or
        // column; the target is the main-diagonal cell of the partner's column
        // or row.
        if (pair_of(board, main.cell[p], x, y)) {
            const UnitCells& row = row_unit(p + 1);
            const UnitCells& column = column_unit(p + 1);
            for (int q = 0; q < 9; ++q) {
                if (q == p) continue;
                if (holds_pair(board, row.cell[q], x, y)) {
                    remove_pair(board, x, y, main.cell[q]);
                    if (board.elimination_count > 0) return found_pair(board, x, y, main.cell[p], row.cell[q]);
                }
                if (holds_pair(board, column.cell[q], x, y)) {
                    remove_pair(board, x, y, main.cell[q]);
                    if (board.elimination_count > 0) return found_pair(board, x, y, main.cell[p], column.cell[q]);
                }
            }
        }
        // The anti-diagonal cell of row p+1: all row partners first, then all
        // column partners; the target is the anti-diagonal cell of the
        // partner's column or row.
        const int own = anti.cell[p];
        if (pair_of(board, own, x, y)) {
            const UnitCells& row = row_unit(row_of(own));
            const UnitCells& column = column_unit(col_of(own));
            for (int q = 0; q < 9; ++q) {
                if (row.cell[q] == own || !holds_pair(board, row.cell[q], x, y)) continue;
                // Column q+1 meets the anti-diagonal in row 9-q.
                remove_pair(board, x, y, anti.cell[8 - q]);
                if (board.elimination_count > 0) return found_pair(board, x, y, own, row.cell[q]);
            }
            for (int q = 0; q < 9; ++q) {
                if (column.cell[q] == own || !holds_pair(board, column.cell[q], x, y)) continue;
                remove_pair(board, x, y, anti.cell[q]);
                if (board.elimination_count > 0) return found_pair(board, x, y, own, column.cell[q]);
            }
        }
    }
    return 0;
}

}  // namespace kz
