// The technique dispatcher: one walk of the ladder (solver/dispatcher.h).
//
// A pass of the solve loop that finds no single walks the ladder top to
// bottom and stops at the first scan that removed something; its level grades
// the pass.  Rows marked diagonal-only use the long diagonals as units and are
// skipped for the ordinary types.  Harder scans are never tried while an
// easier one still finds a pattern, so the first success decides the grade.
#include "solver/dispatcher.h"

#include "solver/solve_path_log.h"
#include "techniques/techniques.h"
#include "techniques/units.h"

namespace kz {

int apply_techniques(Solver& solver) {
    Board& board = solver.board;
    UnitCache& cache = solver.cache;
    board.elimination_count = 0;
    const bool logging = solver.path_log != nullptr;
    if (logging) log_ladder_start(solver);
    begin_position_pass(board, cache);
    int result = 0;
    for (const TechniqueStep& step : kTechniqueLadder) {
        if (step.diagonal_only && !board.diagonal) continue;
        const int found = step.scan(board, cache);
        if (found == kContradiction) {
            result = kContradiction;
            break;
        }
        if (found > 0) {
            if (logging) log_ladder_step(solver, static_cast<int>(&step - kTechniqueLadder), step.level);
            result = step.level;
            break;
        }
    }
    end_position_pass(cache);
    return result;
}

void forget_earlier_walks(UnitCache& cache) { forget_unit_searches(cache); }

}  // namespace kz
