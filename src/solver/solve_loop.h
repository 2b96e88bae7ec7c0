// Singles and the solve loop: the solver's driver and its grading values.
#pragma once

namespace kz {

inline constexpr int kMaxPasses = 100;

// Number of solve_puzzle calls this thread has made; read by the benchmark.
extern thread_local constinit long long solver_runs;

// The cells a clue-removal try has just blanked (a cell may be named twice).
// While one is set, a solve of a technique type that runs out of singles
// may look for a second solution that differs from solution_grid in those
// cells; finding one, it ends unfinished at once and sets `cut_short`.
//
// Two solutions keep the techniques from finishing, so the solve would end
// unfinished too, unless it were still going at its last pass.  Where the
// candidates left show that it cannot be (see solve_loop.cpp), the cut is
// proven.  With `proven_only` false the solve also cuts where that is not
// shown, and first of all, before it starts, when the solution holds a
// rectangle of blanks whose digits can be swapped (rectangle_swap_found);
// such a cut sets `cut_unproven`, and differs from the whole run only by
// failing a try the run would keep, in a puzzle with two solutions.
struct RemovalTry {
    int count;
    const int* row;  // the cells, count of them
    const int* col;
    bool proven_only;
    bool cut_short;
    bool cut_unproven;
    bool trial_shortened;  // a try of the nested trial ended when it ran out of singles
};
extern thread_local constinit RemovalTry* removal_try;

// Set while the generator solves its own puzzles, made from a full grid and
// so always with a solution: the solve may then place its singles in any
// order, which is faster and ends the same (see solve_loop.cpp).
extern thread_local constinit bool puzzle_from_full_grid;

// Set by the nested trial around a try of clue removal's solves, which then
// ends, unfinished, where it runs out of singles (see nested_trial), noting
// it in removal_try.
extern thread_local constinit bool stop_when_stuck;

// Places digit d in cell (r, c) as a step of the solve: nothing once the
// solve is stuck (solve_status 0), and logged while the path is recorded.
void place_in_solve(int r, int c, int d);

int find_single();
void solve_loop();
void solve_puzzle();

}  // namespace kz
