// The technique scans, one family per source file.
//
// Every scan takes the board it works on and the unit cache of the solve,
// changes the candidate tables only through the operations of
// board/candidates.h, expects board.elimination_count to be 0 on entry, and
// returns kFound as soon as one pattern removed at least one candidate, or 0
// when nothing was found; the technique level is that of the scan's row of
// the ladder.  The one exception is kContradiction, see naked quads.  The
// order in which the scans are tried is the ladder in solver/dispatcher.h.
#pragma once

#include "board/board.h"
#include "techniques/units.h"

namespace kz {

// Returned by a scan that met candidates no solution can satisfy: inside a
// bivalue trial that trial run is then simply stuck; outside one the tables
// are broken, and the solve stops.
inline constexpr int kContradiction = -1;

// Returned by a scan whose pattern removed something.
inline constexpr int kFound = 1;

// Level 1: locked candidates.
int locked_column(Board& board, UnitCache& cache);
int locked_row(Board& board, UnitCache& cache);
int locked_box(Board& board, UnitCache& cache);
int locked_main_diagonal(Board& board, UnitCache& cache);
int locked_anti_diagonal(Board& board, UnitCache& cache);

// Level 1: hidden pairs and two-position hidden triples.
int match_triangle(int x0, int x1, int x2, int x3, int x4, int x5);
int hidden_pair_column(Board& board, UnitCache& cache);
int hidden_pair_row(Board& board, UnitCache& cache);
int hidden_pair_box(Board& board, UnitCache& cache);
int hidden_pair_main_diagonal(Board& board, UnitCache& cache);
int hidden_pair_anti_diagonal(Board& board, UnitCache& cache);

// Level 1: naked pairs and bivalue naked triples.
int naked_pair_column(Board& board, UnitCache& cache);
int naked_pair_row(Board& board, UnitCache& cache);
int naked_pair_box(Board& board, UnitCache& cache);
int naked_pair_main_diagonal(Board& board, UnitCache& cache);
int naked_pair_anti_diagonal(Board& board, UnitCache& cache);

// Level 1: hidden triples.
int hidden_triple_column(Board& board, UnitCache& cache);
int hidden_triple_row(Board& board, UnitCache& cache);
int hidden_triple_box(Board& board, UnitCache& cache);
int hidden_triple_main_diagonal(Board& board, UnitCache& cache);
int hidden_triple_anti_diagonal(Board& board, UnitCache& cache);

// Level 1: naked triples.
int naked_triple_row(Board& board, UnitCache& cache);
int naked_triple_column(Board& board, UnitCache& cache);
int naked_triple_box(Board& board, UnitCache& cache);
int naked_triple_main_diagonal(Board& board, UnitCache& cache);
int naked_triple_anti_diagonal(Board& board, UnitCache& cache);

// Level 1: naked quads.
int naked_quad_column(Board& board, UnitCache& cache);
int naked_quad_row(Board& board, UnitCache& cache);

// Level 2: X-wing.
int x_wing_row(Board& board, UnitCache& cache);
int x_wing_column(Board& board, UnitCache& cache);

// Level 2: pair eliminations through the long diagonals.
int diagonal_pair_cross(Board& board, UnitCache& cache);
int diagonal_pair_line(Board& board, UnitCache& cache);

// Level 2: XY-wing.
int xy_wing_line(Board& board, UnitCache& cache);
int xy_wing_box_column(Board& board, UnitCache& cache);
int xy_wing_box_row(Board& board, UnitCache& cache);

// Level 2: XY-wing on a long diagonal.
int xy_wing_main_diagonal(Board& board, UnitCache& cache);
int xy_wing_anti_diagonal(Board& board, UnitCache& cache);

// Level 3: XYZ-wing.
int xyz_wing_row(Board& board, UnitCache& cache);
int xyz_wing_column(Board& board, UnitCache& cache);

// Level 3: WXYZ-wing.
int wxyz_wing_column(Board& board, UnitCache& cache);
int wxyz_wing_row(Board& board, UnitCache& cache);

// Level 4: swordfish.
int swordfish_row(Board& board, UnitCache& cache);
int swordfish_column(Board& board, UnitCache& cache);
int swordfish_row_triple(Board& board, UnitCache& cache);
int swordfish_column_triple(Board& board, UnitCache& cache);

// Level 4: jellyfish.
int jellyfish_row(Board& board, UnitCache& cache);
int jellyfish_column(Board& board, UnitCache& cache);

}  // namespace kz
