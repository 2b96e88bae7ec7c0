// The technique ladder: the solver's notion of difficulty in one table.
//
// Each row names a scan, its technique level and whether it uses the long
// diagonals as units.  The table is the one source of the levels: a scan
// only reports that it found something, and its row gives the level.
#pragma once

#include "solver/solver.h"

#include "techniques/techniques.h"

namespace kz {

// Tries the technique scans easiest first on `board` and returns the level of
// the first one that removed a candidate, or 0; kContradiction when a scan
// met candidates no solution can satisfy.  The cache carries what earlier
// walks of the same solve found.
int apply_techniques(Solver& solver);

// Forgets what earlier walks of the ladder found: a walk passes over the
// units whose searches found nothing in an earlier walk of the same solve at
// the same slots.  Each solve starts without such memories.
void forget_earlier_walks(UnitCache& cache);

// One row of the ladder, exposed for the tests and the solving tool.
struct TechniqueStep {
    const char* name;
    int (*scan)(Board& board, UnitCache& cache);
    int level;
    bool diagonal_only;
};

inline constexpr TechniqueStep kTechniqueLadder[] = {
    {"locked_column", locked_column, 1, false},
    {"locked_row", locked_row, 1, false},
    {"locked_box", locked_box, 1, false},
    {"locked_main_diagonal", locked_main_diagonal, 1, true},
    {"locked_anti_diagonal", locked_anti_diagonal, 1, true},
    {"hidden_pair_column", hidden_pair_column, 1, false},
    {"hidden_pair_row", hidden_pair_row, 1, false},
    {"hidden_pair_box", hidden_pair_box, 1, false},
    {"hidden_pair_main_diagonal", hidden_pair_main_diagonal, 1, true},
    {"hidden_pair_anti_diagonal", hidden_pair_anti_diagonal, 1, true},
    {"naked_pair_column", naked_pair_column, 1, false},
    {"naked_pair_row", naked_pair_row, 1, false},
    {"naked_pair_box", naked_pair_box, 1, false},
    {"naked_pair_main_diagonal", naked_pair_main_diagonal, 1, true},
    {"naked_pair_anti_diagonal", naked_pair_anti_diagonal, 1, true},
    {"hidden_triple_column", hidden_triple_column, 1, false},
    {"hidden_triple_row", hidden_triple_row, 1, false},
    {"hidden_triple_box", hidden_triple_box, 1, false},
    {"hidden_triple_main_diagonal", hidden_triple_main_diagonal, 1, true},
    {"hidden_triple_anti_diagonal", hidden_triple_anti_diagonal, 1, true},
    {"naked_triple_row", naked_triple_row, 1, false},
    {"naked_triple_column", naked_triple_column, 1, false},
    {"naked_triple_box", naked_triple_box, 1, false},
    {"naked_triple_main_diagonal", naked_triple_main_diagonal, 1, true},
    {"naked_triple_anti_diagonal", naked_triple_anti_diagonal, 1, true},
    {"naked_quad_column", naked_quad_column, 1, false},
    {"naked_quad_row", naked_quad_row, 1, false},
    {"x_wing_row", x_wing_row, 2, false},
    {"x_wing_column", x_wing_column, 2, false},
    {"diagonal_pair_cross", diagonal_pair_cross, 2, true},
    {"diagonal_pair_line", diagonal_pair_line, 2, true},
    {"xy_wing_line", xy_wing_line, 2, false},
    {"xy_wing_box_column", xy_wing_box_column, 2, false},
    {"xy_wing_box_row", xy_wing_box_row, 2, false},
    {"xy_wing_main_diagonal", xy_wing_main_diagonal, 2, true},
    {"xy_wing_anti_diagonal", xy_wing_anti_diagonal, 2, true},
    {"xyz_wing_row", xyz_wing_row, 3, false},
    {"xyz_wing_column", xyz_wing_column, 3, false},
    {"wxyz_wing_column", wxyz_wing_column, 3, false},
    {"wxyz_wing_row", wxyz_wing_row, 3, false},
    {"swordfish_row", swordfish_row, 4, false},
    {"swordfish_column", swordfish_column, 4, false},
    {"swordfish_row_triple", swordfish_row_triple, 4, false},
    {"swordfish_column_triple", swordfish_column_triple, 4, false},
    {"jellyfish_row", jellyfish_row, 4, false},
    {"jellyfish_column", jellyfish_column, 4, false},
};
inline constexpr int kTechniqueLadderSize = sizeof kTechniqueLadder / sizeof kTechniqueLadder[0];


}  // namespace kz
