// The solving path of the finished puzzle and its hint lists.
#pragma once

#include "core/published_puzzle.h"
#include "solver/solve_loop.h"
#include "solver/solver.h"

namespace kz {

// Hint kinds.
inline constexpr int kHintGuessed = 9;

// Move-log branch of place_digit: logs the placement just made at (r, c).
void record_placement(Solver& solver, int r, int c, int d);

void record_solution_path(Solver& solver);
// The same solve watched by `watch` (see solve_puzzle).
void record_solution_path(Solver& solver, const SolveWatch& watch);
// The conversion step of record_solution_path: turns the move log as it stands
// into hint_codes entries column*1000 + row*100 + digit*10 + kind.
void convert_move_log(Solver& solver);
void build_hint_lists(Solver& solver);

// What the writers need of a puzzle whose hint lists are built.
PublishedPuzzle publish(const Solver& solver);

}  // namespace kz
