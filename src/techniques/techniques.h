// The technique searches, one family per source file.
//
// A search takes the board it works on and the position rows of the walk
// (techniques/positions.h), changes the candidate tables only through the
// operations of board/candidates.h, expects board.elimination_count to be 0
// on entry, and returns kFound as soon as one pattern removed at least one
// candidate, or 0 when nothing was found (the one exception is
// kContradiction, see naked quads).  The pattern that removed something goes
// to board.found_step when that is set (board/found_step.h).
//
// A unit search looks at one unit; the ladder (solver/dispatcher.h) says
// which units it walks, in which order, and gives the level.  A board search
// walks the board its own way.
#pragma once

#include "board/board.h"
#include "core/geometry.h"
#include "techniques/positions.h"

namespace kz {

// Returned by a search that met candidates no solution can satisfy: inside a
// bivalue trial that trial run is then simply stuck; outside one the tables
// are broken, and the solve stops.
inline constexpr int kContradiction = -1;

// Returned by a search whose pattern removed something.
inline constexpr int kFound = 1;

// Hands a subset (the cells of u at the positions of a position mask, and
// its digits) to the board's found step when it keeps one, and returns kFound.
inline int found_subset(const Board& board, const UnitCells& u, int positions, int digits) {
    if (board.found_step != nullptr) add_unit_cells(start_step(*board.found_step, digits), u, positions, CellRole::kSubset);
    return kFound;
}

using UnitSearchFn = int (*)(Board& board, PositionTable& rows, const UnitCells& unit);
using BoardSearchFn = int (*)(Board& board, PositionTable& rows);

// Level 1: locked candidates.  Claiming from a column, a row or a long
// diagonal into a box (each visits the box cells off the line in its own
// order; the diagonals only take the digits still missing on them), and
// pointing from a box into a row or column.
int locked_in_column(Board& board, PositionTable& rows, const UnitCells& unit);
int locked_in_row(Board& board, PositionTable& rows, const UnitCells& unit);
int locked_in_box(Board& board, PositionTable& rows, const UnitCells& unit);
int locked_in_main_diagonal(Board& board, PositionTable& rows, const UnitCells& unit);
int locked_in_anti_diagonal(Board& board, PositionTable& rows, const UnitCells& unit);

// Level 1: hidden pairs and two-position hidden triples; on the diagonals
// only digits still missing there start a pattern.
int match_triangle(int x0, int x1, int x2, int x3, int x4, int x5);
int hidden_pairs_in(Board& board, PositionTable& rows, const UnitCells& unit);
int hidden_pairs_in_diagonal(Board& board, PositionTable& rows, const UnitCells& unit);

// Level 1: naked pairs and bivalue naked triples.
int naked_pairs_in(Board& board, PositionTable& rows, const UnitCells& unit);

// Level 1: hidden triples.
int hidden_triples_in(Board& board, PositionTable& rows, const UnitCells& unit);

// Level 1: naked triples.
int naked_triples_in(Board& board, PositionTable& rows, const UnitCells& unit);

// Level 1: naked quads.
int naked_quads_in(Board& board, PositionTable& rows, const UnitCells& unit);

// Level 2: X-wing.
int x_wing_row(Board& board, PositionTable& rows);
int x_wing_column(Board& board, PositionTable& rows);

// Level 2: pair eliminations through the long diagonals.
int diagonal_pair_cross(Board& board, PositionTable& rows);
int diagonal_pair_line(Board& board, PositionTable& rows);

// Level 2: XY-wing.
int xy_wing_line(Board& board, PositionTable& rows);
int xy_wing_box_column(Board& board, PositionTable& rows);
int xy_wing_box_row(Board& board, PositionTable& rows);

// Level 2: XY-wing on a long diagonal.
int xy_wing_main_diagonal(Board& board, PositionTable& rows);
int xy_wing_anti_diagonal(Board& board, PositionTable& rows);

// Level 3: XYZ-wing.
int xyz_wing_row(Board& board, PositionTable& rows);
int xyz_wing_column(Board& board, PositionTable& rows);

// Level 3: WXYZ-wing.
int wxyz_wing_column(Board& board, PositionTable& rows);
int wxyz_wing_row(Board& board, PositionTable& rows);

// Level 4: swordfish.
int swordfish_row(Board& board, PositionTable& rows);
int swordfish_column(Board& board, PositionTable& rows);
int swordfish_row_triple(Board& board, PositionTable& rows);
int swordfish_column_triple(Board& board, PositionTable& rows);

// Level 4: jellyfish.
int jellyfish_row(Board& board, PositionTable& rows);
int jellyfish_column(Board& board, PositionTable& rows);

}  // namespace kz
