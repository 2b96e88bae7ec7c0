// Singles and the solve loop: the solver's driver and its grading values.
#pragma once

#include "solver/solver.h"

namespace kz {

inline constexpr int kMaxPasses = 100;

// Places digit d in cell (r, c) as a step of the solve: nothing once the
// solve is stuck (solve_status 0), and logged while the path is recorded.
void place_in_solve(Solver& solver, int r, int c, int d);

int find_single(Solver& solver);
void solve_loop(Solver& solver);
void solve_puzzle(Solver& solver);

}  // namespace kz
