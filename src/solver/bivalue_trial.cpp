// The bivalue trial.
//
// When logic is stuck, a guess puzzle is finished the way a player with an
// eraser would: take a cell with two candidates, try each digit and solve on
// by singles.  A digit is decided only when exactly one of the two completes
// the grid; if both do, the puzzle is declared ambiguous.  A stuck trial
// run looks one guess deeper with nested_trial, which can only turn the cell
// into an ambiguous one, never decide it.  The outer trial keeps its starting
// point in the one snapshot of the tables; the nested trial needs a private
// copy so that snapshot survives.
#include "solver/bivalue_trial.h"

#include <cstring>

#include "solver/solver.h"
#include "board/candidates.h"
#include "solver/solve_loop.h"
#include "solver/solve_path_log.h"

namespace kz {

namespace {

// Whether a try of digit d at (r, c) is known to get stuck.
bool known_to_stick(const Solver& solver, int r, int c, int d) {
    return solver.options.known_solution != nullptr && solver.options.known_solution[r][c] != d;
}

// The two candidates of a cell whose count is 2, ascending, or false when
// the cell lists another number of digits: then the tables are broken, and
// the solve ends with the stop recorded.
bool read_pair(Solver& solver, int s, int& d1, int& d2) {
    const int mask = solver.board.cand_mask[s];
    if (bit_count(mask) != 2) {
        solver.stop = Stop::kBrokenTables;
        solver.solve_status = SolveStatus::kStuck;
        return false;
    }
    d1 = low_digit(mask);
    d2 = high_digit(mask);
    return true;
}

// Places d at (r, c) and solves on; returns the resulting solve_status.
SolveStatus try_digit(Solver& solver, int r, int c, int d) {
    solver.solve_status = SolveStatus::kProgressing;
    place_in_solve(solver, r, c, d);
    solve_loop(solver);
    return solver.solve_status;
}


void keep_tables(Solver& solver, TableCopy& copy) {
    copy.placed_count = solver.board.placed_count;
    std::memcpy(copy.mask, solver.board.cand_mask, sizeof copy.mask);
    std::memcpy(copy.count, solver.board.cand_count, sizeof copy.count);
}

void put_back_tables(Solver& solver, const TableCopy& copy) {
    solver.board.placed_count = copy.placed_count;
    std::memcpy(solver.board.cand_mask, copy.mask, sizeof copy.mask);
    std::memcpy(solver.board.cand_count, copy.count, sizeof copy.count);
}

}  // namespace

TrialResult bivalue_trial(Solver& solver) {
    if (!is_recording_type(solver.puzzle_type) &&
        (solver.board.placed_count < kTrialWindowLow || solver.board.placed_count > kTrialWindowHigh)) {
        solver.solve_status = SolveStatus::kStuck;
        return TrialResult::kUndecided;
    }
    save_snapshot(solver.board);
    for (int r = 1; r <= 9; ++r) {
        for (int c = 1; c <= 9; ++c) {
            if (solver.board.cand_count[slot_at(r, c)] != 2) continue;
            int d1 = 0, d2 = 0;
            if (!read_pair(solver, slot_at(r, c), d1, d2)) return TrialResult::kUndecided;

            SolveStatus outcome[2];
            const int digit[2] = {d1, d2};
            for (int t = 0; t < 2; ++t) {
                if (known_to_stick(solver, r, c, digit[t])) {
                    outcome[t] = SolveStatus::kStuck;
                    continue;
                }
                // The nested trial can only make a stuck try count as
                // finishing, which matters only where the other digit
                // finishes too: never, where the one solution is known.
                if (try_digit(solver, r, c, digit[t]) == SolveStatus::kStuck && solver.stop == Stop::kNone &&
                    solver.options.known_solution == nullptr) {
                    solver.solve_status = nested_trial(solver) != TrialResult::kUndecided ? SolveStatus::kFinishedByNestedTrial
                                                                                         : SolveStatus::kStuck;
                }
                if (solver.stop != Stop::kNone) {
                    solver.solve_status = SolveStatus::kStuck;
                    return TrialResult::kUndecided;
                }
                outcome[t] = solver.solve_status;
                restore_snapshot(solver.board);
            }

            if (outcome[0] != SolveStatus::kStuck && outcome[1] != SolveStatus::kStuck) {
                solver.solve_status = SolveStatus::kStuck;
                return TrialResult::kAmbiguous;
            }
            int decided = 0;
            if (outcome[0] == SolveStatus::kProgressing && outcome[1] == SolveStatus::kStuck) decided = d1;
            if (outcome[0] == SolveStatus::kStuck && outcome[1] == SolveStatus::kProgressing) decided = d2;
            if (decided == 0) continue;

            solver.solve_status = SolveStatus::kProgressing;
            solver.trial_mode = TrialMode::kOff;
            if (is_recording_type(solver.puzzle_type)) {
                // The trial marker goes just ahead of the entry the coming
                // placement writes.
                --solver.log_base;
                const int index = solver.board.placed_count - solver.log_base;
                if (index >= 0 && index < kMoveLogSize) solver.move_log[index] = 0;
            }
            place_in_solve(solver, r, c, decided);
            if (solver.path_log != nullptr) log_placement(solver, r, c, decided, kPlacedByTrial);
            solve_loop(solver);
            return TrialResult::kDecided;
        }
    }
    solver.solve_status = SolveStatus::kStuck;
    return TrialResult::kUndecided;
}

namespace {

// A try of the nested trial, from the tables it keeps; progressing when it
// finishes the grid.
//
// A try runs in trial mode, where a technique round does not set the solve
// progressing again: once the try has run out of singles no digit is
// placed any more, and the try can no longer finish.  Its technique rounds
// after that only remove candidates from tables that are then put back, so
// all they leave are the grading values of the rounds (the highest level
// reached, the last digit named).  In clue removal's solves, whose verdicts
// alone count, the try ends where it runs out of singles; the removal then
// solves its last try again in full, so that what it leaves is the whole
// solver's.
SolveStatus nested_try(Solver& solver, int r, int c, int d) {
    struct StopWhenStuck {  // set for the try alone, however it ends
        SolveOptions& options;
        explicit StopWhenStuck(SolveOptions& o) : options(o) {
            options.stop_when_stuck = options.removal_try != nullptr && options.singles_in_any_order;
        }
        ~StopWhenStuck() { options.stop_when_stuck = false; }
    };
    const StopWhenStuck during_try(solver.options);
    const SolveStatus status = try_digit(solver, r, c, d);
    put_back_tables(solver, solver.nested_copy);
    return status;
}

}  // namespace

TrialResult nested_trial(Solver& solver) {
    keep_tables(solver, solver.nested_copy);
    for (int r = 1; r <= 9; ++r) {
        for (int c = 1; c <= 9; ++c) {
            if (solver.board.cand_count[slot_at(r, c)] != 2) continue;
            int d1 = 0, d2 = 0;
            if (!read_pair(solver, slot_at(r, c), d1, d2)) return TrialResult::kUndecided;
            const bool first = nested_try(solver, r, c, d1) == SolveStatus::kProgressing;
            if (solver.stop != Stop::kNone) return TrialResult::kUndecided;
            const bool second = nested_try(solver, r, c, d2) == SolveStatus::kProgressing;
            if (solver.stop != Stop::kNone) return TrialResult::kUndecided;
            if (first && second) return TrialResult::kAmbiguous;
            if (first || second) return TrialResult::kDecided;
        }
    }
    return TrialResult::kUndecided;
}

}  // namespace kz
