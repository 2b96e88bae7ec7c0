// An exact count of the solutions of puzzle_grid, for the acceptance test of
// the guess puzzles.
#pragma once

#include "solver/solver.h"

namespace kz {

// Counts the solutions of the clues in puzzle_grid, stopping at `limit`.  The
// long diagonals count as units for the diagonal types.  Draws no random
// numbers and leaves every field of the record as it was; the count and the
// first solution found go to solver.counted.  The search has no budget: it
// is kzgen's acceptance test, on puzzles it made itself.
int count_solutions(Solver& solver, int limit);

// The same count for puzzles from elsewhere, which may be built to make a
// search slow: it gives up after kCountNodeBudget nodes (solver/exact_count.h)
// and then returns kNotCounted, with no solution in solver.counted.
inline constexpr int kNotCounted = -1;
int count_solutions_within_budget(Solver& solver, int limit);

// The same count (limit 1 or more) by the plain search over per-cell digit
// masks that other_solution_found runs, visiting at most `budget` nodes; -1
// when it gives up.  Much slower on some puzzles; kept to check the fast
// count against.  Its result goes to solver.counted too (none when it gives
// up).
int count_solutions_cell_by_cell(Solver& solver, int limit, long budget);

// Whether a search of at most `budget` nodes finds a solution of the
// puzzle that the solver's tables describe (their filled cells taken from
// solution_grid) in which one of the n cells (row[k], col[k]) holds a digit
// other than solution_grid's.  False when there is none, and also when the
// search gives up.  Leaves the record as it was.
bool other_solution_found(Solver& solver, const int row[], const int col[], int n, long budget);

// Whether solution_grid holds a rectangle of four cells blank in
// puzzle_grid, one of them among the n cells (row[k], col[k]), on two rows
// and two columns and in exactly two boxes (and off the long diagonals for
// the diagonal types), whose digits read a b / b a: swapping them gives a
// second solution.
bool rectangle_swap_found(Solver& solver, const int row[], const int col[], int n);

// The first solution the last count_solutions on `solver` found (cells 1-9
// of `grid`); false when it found none.
bool first_solution(const Solver& solver, int grid[10][10]);

}  // namespace kz
