// The solver: one solve's board, its bookkeeping and grading values, and the
// options a caller sets for it.
//
// A Solver is a plain value.  Whoever solves holds one - a generator's
// attempt, kzgrade, a test - and passes it to solve_puzzle and the parts of
// the solve; nothing of a solve lives anywhere else.  Each worker of a
// parallel search owns its own, so attempts never share a byte of state.
#pragma once

#include <cstdint>

#include "board/board.h"
#include "core/puzzle_type.h"
#include "core/stop.h"
#include "solver/unit_cache.h"

namespace kz {

// Capacities of the solving path.
inline constexpr int kMoveLogSize = 80;
inline constexpr int kHintListSize = 71;

struct SolvePathLog;

// How a solve stands.  A solve starts progressing and stays so while its
// passes place digits; a pass that finds no single leaves it stuck, and only
// a counted technique round, a digit the trial decides or the next solve
// sets it progressing again (or clue removal, undoing a removal whose solve
// got stuck).  A solve that ends progressing has filled the grid, unless it
// used up its passes: callers read it as solved.
enum class SolveStatus : int {
    kStuck = 0,
    kProgressing = 1,
    // Only as the outcome of a try of the bivalue trial: the try got stuck,
    // and one guess more, by the nested trial, finishes the grid.
    kFinishedByNestedTrial = 2,
};

// Whether the bivalue trial is testing a digit.  While it is, placements are
// not recorded and a technique round neither counts nor sets the solve
// progressing again, so a try finishes the grid by singles alone.
enum class TrialMode : int {
    kOff = 0,
    kTesting = 1,
};

// What the bivalue trial of a solve came to (and the nested trial of a try).
enum class TrialResult : int {
    kUndecided = 0,  // not run, or no two-candidate cell decided
    kDecided = 1,    // of a cell's two digits exactly one finishes the grid
    kAmbiguous = 99, // both digits of a cell finish it
};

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

// The generator's shortcuts.  All off, a solve is the plain solve.
struct SolveOptions {
    // The puzzle was made from a full grid and so has a solution: the solve
    // may place its singles in any order, which is faster and ends the same
    // (see solve_loop.cpp).
    bool singles_in_any_order;
    // The removal try whose second solution may cut the solve short, or null.
    RemovalTry* removal_try;
    // Set by the nested trial around a try of clue removal's solves, which
    // then ends, unfinished, where it runs out of singles, noting it in
    // removal_try.
    bool stop_when_stuck;
    // The one solution of the puzzle, where the caller knows it has exactly
    // one (cells 1-9 of the rows), or null.  A try of a digit that is not
    // the solution's cannot finish the grid: finishing places every cell by
    // singles without a clash, which is a solution.  Nor can any nested try
    // below it.  So the other digit's try alone decides the cell: where it
    // finishes by singles, the cell is decided; where it gets stuck, the
    // nested trial could only make both tries count as finishing, which
    // needs the first to finish.  Where this is set, the trial skips the
    // tries of digits not the solution's and the nested trials, and takes
    // the outcomes they would have had.  Their other effects are put back
    // after every try or are overwritten before they are read, except the
    // highest level reached and the last digit named, which a recording
    // solve logs; so a recording solve must not set it.  A solve that writes
    // only the path log may, as kzgrade's does: the path log keeps nothing
    // from inside a try, and the cell's outcome is the full trial's.
    const int (*known_solution)[10];
};

// The candidate tables kept aside by the nested trial.
struct TableCopy {
    int placed_count;
    std::uint16_t mask[kSlots];
    std::int16_t count[kSlots];
};

// What a solve leaves that outlasts it: the board, the type and target, the
// bookkeeping and grading values, the path and hints, the options.  A
// generator's attempt record keeps this part of a solver.
struct SolveRecord {
    Board board;

    // The type solved (it decides whether the diagonals are units and which
    // parts of the solve run) and the technique level aimed at.
    PuzzleType puzzle_type;
    int difficulty_level;

    // Bookkeeping of the solve.
    int log_base;
    SolveStatus solve_status;
    int technique_applied;
    int last_level;
    int max_level;
    int technique_rounds;
    TrialMode trial_mode;
    TrialResult trial_result;
    int target_level_pending;
    // Set where the solve stopped on broken tables (see core/stop.h): the
    // solve ended there, and none of its other values mean anything.
    Stop stop;

    // Grading values of the last solve that finished.
    int rounds_when_solved;
    TrialResult trial_result_when_solved;

    // Solving path and hints.
    int move_log[kMoveLogSize];
    int hint_codes[kHintListSize];
    int hint_cells[kHintListSize];

    SolveOptions options;
    // The developer's record of the path (kzgrade --explain), or null.
    SolvePathLog* path_log;
};

// What the last exact count of the solutions found (count_solutions).
struct CountedSolutions {
    int found;
    std::uint8_t first[81];  // the first solution found, in reading order, when found > 0
};

// A solver: the record and the scratch of the solve's parts, which every
// solve sets up afresh before it reads it (the unit cache is forgotten when
// a solve starts, the trial's copy is written before it is read back), and
// the last count's result.
struct Solver : SolveRecord {
    UnitCache cache;
    TableCopy nested_copy;
    CountedSolutions counted;
};

inline bool diagonals_are_units(const Solver& solver) {
    return is_diagonal(solver.puzzle_type);
}

}  // namespace kz
