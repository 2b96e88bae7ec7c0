// The technique ladder: the solver's notion of difficulty in one table.
//
// A pass of the solve loop that finds no single walks this table top to
// bottom and stops at the first scan that removed something; its level grades
// the pass.  Rows marked diagonal-only use the long diagonals as units and are
// skipped for the ordinary types.  Harder scans are never tried while an
// easier one still finds a pattern, so the first success decides the grade.
#include "solver/dispatcher.h"

#include "driver/puzzle_state.h"
#include "solver/solve_path_log.h"
#include "techniques/techniques.h"

namespace kz {

const TechniqueStep kTechniqueLadder[] = {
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
const int kTechniqueLadderSize = sizeof kTechniqueLadder / sizeof kTechniqueLadder[0];

int apply_techniques() {
    ps.elimination_count = 0;
    const bool diagonal = diagonals_are_units();
    const bool logging = solve_path_log != nullptr;
    if (logging) log_ladder_start();
    for (const TechniqueStep& step : kTechniqueLadder) {
        if (step.diagonal_only && !diagonal) continue;
        const int level = step.scan();
        if (level == kContradiction) return 0;  // a trial placement was wrong
        if (level > 0) {
            if (logging) log_ladder_step(static_cast<int>(&step - kTechniqueLadder), level);
            return level;
        }
    }
    return 0;
}

}  // namespace kz
