// Singles and the solve loop: the solver's driver and its grading values.
#pragma once

#include "solver/solver.h"

namespace kz {

inline constexpr int kMaxPasses = 100;

// Places digit d in cell (r, c) as a step of the solve: nothing once the
// solve is stuck (SolveStatus::kStuck), and logged while the path is recorded.
void place_in_solve(Solver& solver, int r, int c, int d);

// Places the first single in scan order and returns its kind (1-6), or 0
// when there is none (the solve is then stuck).  On broken tables it places
// nothing, records the stop in solver.stop and returns -1.
int find_single(Solver& solver);

// The passes of a solve from the tables as they stand.  On broken tables it
// ends at once with solver.stop set.
void solve_loop(Solver& solver);

// A whole solve from the clues, with the trial where the type has one.  It
// clears solver.stop when it starts; a solve that stops on broken tables
// leaves it set, and then none of its other values mean anything.
void solve_puzzle(Solver& solver);

// What a tool watches a solve with: the step log (solve_path_log.h) and the
// trace that keeps, for each ladder step logged, the candidates its scans
// removed.  Either may be null.
struct SolveWatch {
    SolvePathLog* path_log;
    EliminationTrace* trace;
};

// solve_puzzle watched by `watch`: the solver holds the watch for this solve
// alone, and afterwards holds again what it held before.
void solve_puzzle(Solver& solver, const SolveWatch& watch);

}  // namespace kz
