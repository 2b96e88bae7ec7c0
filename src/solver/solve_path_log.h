// A step-by-step log of one solve, for the tools that grade and explain
// puzzles.  The pointer is null in normal runs, and the solver then does
// nothing but test it; a tool clears a log, hands it to a watched solve (see
// SolveWatch in solve_loop.h), and reads after it which placements and which
// ladder steps were made.
//
// Only the solve itself is logged: while a bivalue trial tests a digit
// (TrialMode::kTesting) nothing is written, so the log shows the path a reader
// follows - the singles, the technique rounds, and the digit the trial
// decided.  Each ladder step keeps the pattern its search found (the cells
// with their roles, from the step the searches hand to `found`), and, when
// the board's trace is set as well, the candidates its scan removed.
#pragma once

#include "solver/solver.h"
#include "board/found_step.h"

namespace kz {

// How a digit was placed: the find_single kinds 1-6, or by the trial.
inline constexpr int kPlacedNakedSingle = 1;
inline constexpr int kPlacedHiddenInColumn = 2;
inline constexpr int kPlacedHiddenInRow = 3;
inline constexpr int kPlacedHiddenInBox = 4;
inline constexpr int kPlacedHiddenOnMainDiagonal = 5;
inline constexpr int kPlacedHiddenOnAntiDiagonal = 6;
inline constexpr int kPlacedByTrial = 9;

// Each way of placing a digit with its id and the names a reader sees: in
// Japanese and English as the play page names them, and as kzgrade's
// explained path does.
struct PlacementKind {
    int how;
    const char* id;
    const char* ja;
    const char* en;
    const char* explained;
};
inline constexpr PlacementKind kPlacementKinds[] = {
    {kPlacedNakedSingle, "naked_single", "ネイキッドシングル（候補が一つだけのマス）", "naked single", "naked single"},
    {kPlacedHiddenInColumn, "hidden_single_column", "ヒドゥンシングル（列）", "hidden single (column)", "hidden single in column"},
    {kPlacedHiddenInRow, "hidden_single_row", "ヒドゥンシングル（行）", "hidden single (row)", "hidden single in row"},
    {kPlacedHiddenInBox, "hidden_single_box", "ヒドゥンシングル（ブロック）", "hidden single (box)", "hidden single in box"},
    {kPlacedHiddenOnMainDiagonal, "hidden_single_main_diagonal", "ヒドゥンシングル（右下がりの対角線）",
     "hidden single (main diagonal)", "hidden single on the main diagonal"},
    {kPlacedHiddenOnAntiDiagonal, "hidden_single_anti_diagonal", "ヒドゥンシングル（右上がりの対角線）",
     "hidden single (anti-diagonal)", "hidden single on the anti-diagonal"},
    {kPlacedByTrial, "trial", "山勘（二つの候補の片方では行き詰まる）", "guess (the other candidate gets stuck)", "trial"},
};

// The kind of a placed_how value, or null.
constexpr const PlacementKind* placement_kind(int how) {
    for (const PlacementKind& kind : kPlacementKinds) {
        if (kind.how == how) return &kind;
    }
    return nullptr;
}

struct SolvePathLog {
    static constexpr int kStepCapacity = 320;
    static constexpr int kRemovalCapacity = 4096;
    static constexpr int kPatternCapacity = 4096;

    // One step: a placement (ladder_index -1) or a ladder step that removed
    // candidates (placed_how 0).
    struct Step {
        int ladder_index;  // row of kTechniqueLadder, or -1
        int level;         // technique level of a ladder step
        int row, col, digit, placed_how;
        int first_removal, removals;  // range of the removal arrays
        int first_cell, cells;        // range of the pattern arrays
        int digits, unit;             // the pattern's digits and unit (FoundStep)
    };

    // Technique rounds by level (index 1-4), counted outside trials like
    // the solver's technique_rounds; counted even when the step list is full.
    int rounds_at_level[5];
    int step_count;
    bool steps_lost;  // a step or a removal did not fit
    Step steps[kStepCapacity];
    int removal_count;
    int removal_row[kRemovalCapacity];
    int removal_col[kRemovalCapacity];
    int removal_digit[kRemovalCapacity];
    int cell_count;
    PatternCell cell[kPatternCapacity];  // the pattern cells of the ladder steps

    // Where the searches of a watched pass hand the step they found.
    FoundStep found;
};


void clear_solve_path_log(SolvePathLog& log);
// Hooks of the solver; each is called only while the solver's path_log is set.
void log_placement(Solver& solver, int r, int c, int digit, int how);
void log_ladder_start(Solver& solver);
void log_ladder_step(Solver& solver, int ladder_index, int level);

}  // namespace kz
