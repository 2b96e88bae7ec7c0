// The technique scans, one family per source file.
//
// Every scan takes no arguments, changes the candidate tables only through the
// operations of solver/candidates.h, expects ps.elimination_count to be 0 on
// entry, and returns its technique level (1-4) as soon as one pattern removed
// at least one candidate, or 0 when nothing was found.  The one exception is
// kContradiction, see naked quads.  The order in which the scans are tried is
// the ladder in solver/dispatcher.cpp.
#pragma once

namespace kz {

// Returned by a scan that met candidates no solution can satisfy while a
// bivalue trial is testing a placement: that trial run is then simply stuck.
inline constexpr int kContradiction = -1;

// Level 1: locked candidates.
int locked_column();
int locked_row();
int locked_box();
int locked_main_diagonal();
int locked_anti_diagonal();

// Level 1: hidden pairs and two-position hidden triples.
int match_triangle(int x0, int x1, int x2, int x3, int x4, int x5);
int hidden_pair_column();
int hidden_pair_row();
int hidden_pair_box();
int hidden_pair_main_diagonal();
int hidden_pair_anti_diagonal();

// Level 1: naked pairs and bivalue naked triples.
int naked_pair_column();
int naked_pair_row();
int naked_pair_box();
int naked_pair_main_diagonal();
int naked_pair_anti_diagonal();

// Level 1: hidden triples.
int hidden_triple_column();
int hidden_triple_row();
int hidden_triple_box();
int hidden_triple_main_diagonal();
int hidden_triple_anti_diagonal();

// Level 1: naked triples.
int naked_triple_row();
int naked_triple_column();
int naked_triple_box();
int naked_triple_main_diagonal();
int naked_triple_anti_diagonal();

// Level 1: naked quads.
int naked_quad_column();
int naked_quad_row();

// Level 2: X-wing.
int x_wing_row();
int x_wing_column();

// Level 2: pair eliminations through the long diagonals.
int diagonal_pair_cross();
int diagonal_pair_line();

// Level 2: XY-wing.
int xy_wing_line();
int xy_wing_box_column();
int xy_wing_box_row();

// Level 2: XY-wing on a long diagonal.
int xy_wing_main_diagonal();
int xy_wing_anti_diagonal();

// Level 3: XYZ-wing.
int xyz_wing_row();
int xyz_wing_column();

// Level 3: WXYZ-wing.
int wxyz_wing_column();
int wxyz_wing_row();

// Level 4: swordfish.
int swordfish_row();
int swordfish_column();
int swordfish_row_triple();
int swordfish_column_triple();

// Level 4: jellyfish.
int jellyfish_row();
int jellyfish_column();

}  // namespace kz
