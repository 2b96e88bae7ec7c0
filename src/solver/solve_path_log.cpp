// The step-by-step log of a solve.
#include "solver/solve_path_log.h"

#include "solver/solver.h"
#include "board/candidates.h"

namespace kz {


// Appends placements and ladder steps to the fixed arrays of the solver's log. For a ladder step,
// log_ladder_start empties the found step and the trace, the searches then fill them, and
// log_ladder_step copies both out, so it must run before the next start. Clearing resets only
// counts and the lost flag: array entries beyond a count are stale, and `found` is left to
// log_ladder_start.
void clear_solve_path_log(SolvePathLog& log) {
    for (int& n : log.rounds_at_level) n = 0;
    log.step_count = 0;
    log.steps_lost = false;
    log.removal_count = 0;
    log.cell_count = 0;
}

namespace {

SolvePathLog::Step* next_step(Solver& solver) {
    SolvePathLog& log = *solver.path_log;
    if (log.step_count >= SolvePathLog::kStepCapacity) {
        log.steps_lost = true;
        return nullptr;
    }
    SolvePathLog::Step& step = log.steps[log.step_count++];
    // Both ranges start empty at the current ends of the shared arrays, so what is appended next
    // belongs to this step: with removal_count at 12 and three removals to come, it ends with
    // first_removal 12 and removals 3.
    step = SolvePathLog::Step{-1, 0, 0, 0, 0, 0, log.removal_count, 0, log.cell_count, 0, 0, -1};
    return &step;
}

}  // namespace

void log_placement(Solver& solver, int r, int c, int digit, int how) {
    if (solver.trial_mode != TrialMode::kOff) return;
    SolvePathLog::Step* step = next_step(solver);
    if (step == nullptr) return;
    step->row = r;
    step->col = c;
    step->digit = digit;
    step->placed_how = how;
}

// The trace then holds exactly what the scans of this pass remove, and the
// found step only what this pass found.
void log_ladder_start(Solver& solver) {
    if (solver.board.trace != nullptr) solver.board.trace->count = 0;
    solver.path_log->found.cell_count = 0;
    solver.path_log->found.digits = 0;
    solver.path_log->found.unit = -1;
}

void log_ladder_step(Solver& solver, int ladder_index, int level) {
    if (solver.trial_mode != TrialMode::kOff) return;
    SolvePathLog& log = *solver.path_log;
    // The test keeps the index inside the five entries; entry 0 stays unused.
    if (level >= 1 && level <= 4) ++log.rounds_at_level[level];
    SolvePathLog::Step* step = next_step(solver);
    if (step == nullptr) return;
    step->ladder_index = ladder_index;
    step->level = level;
    const FoundStep& found = log.found;
    step->digits = found.digits;
    step->unit = found.unit;
    for (int n = 0; n < found.cell_count; ++n) {
        // A full pattern array cuts only the cells short: `cells` counts those stored, and the
        // removals below are still copied.
        if (log.cell_count >= SolvePathLog::kPatternCapacity) {
            log.steps_lost = true;
            break;
        }
        log.cell[log.cell_count++] = found.cell[n];
        ++step->cells;
    }
    if (solver.board.trace == nullptr) return;
    for (int n = 0; n < solver.board.trace->count; ++n) {
        if (log.removal_count >= SolvePathLog::kRemovalCapacity) {
            log.steps_lost = true;
            break;
        }
        log.removal_row[log.removal_count] = solver.board.trace->slot_row[n];
        log.removal_col[log.removal_count] = solver.board.trace->slot_col[n];
        log.removal_digit[log.removal_count] = solver.board.trace->digit[n];
        ++log.removal_count;
        ++step->removals;
    }
}

}  // namespace kz
