// Grading puzzles from elsewhere by the solver's own ladder.
//
// A puzzle is 81 cells, row 1 first, '1'-'9' for clues and '0' or '.' for
// blank cells; grade/puzzle_reader.h reads them from the lines and blocks of
// a file.  read_puzzle_line checks one line and loads it into
// solver.board.puzzle_grid; grade_puzzle grades what is there; the format functions
// write the tool's output lines.  No function here touches the operating
// system, so each is tested on fixtures.
#pragma once

#include <cstdint>

#include "solver/solve_path_log.h"
#include "solver/solver.h"

namespace kz {

inline constexpr int kPuzzleLineLength = 81;
inline constexpr int kMessageCapacity = 128;

// What read_puzzle_line found.
inline constexpr int kLineSkipped = 0;  // empty, only spaces, or a comment starting with '#'
inline constexpr int kLinePuzzle = 1;   // a puzzle, now in solver.board.puzzle_grid
inline constexpr int kLineBad = 2;      // not a puzzle: message says why

// Checks line `line_number` of a puzzle file as a one-line puzzle, in any of
// the forms grade/puzzle_reader.h lists: its `length` bytes without the line
// feed, of which `text` holds the first min(length, kLineHeld) (65536).  A
// good line is loaded into solver.board.puzzle_grid; a bad one gets a message such as
// "line 12: 5 twice in row 3" (boxes are counted in reading order, box 1 top
// left, box 3 top right).  With `diagonal`, a digit twice on a long diagonal
// is a fault too.
int read_puzzle_line(Solver& solver, const char* text, long length, std::int64_t line_number, bool diagonal,
                     char message[kMessageCapacity]);

// Grades.
inline constexpr int kGradeSingles = 0;  // 1-4: the hardest technique level used
inline constexpr int kGradeGuess = 5;    // needed the bivalue trial
inline constexpr int kGradeNone = 6;     // neither the ladder nor the trial finishes it
inline constexpr int kGradeUngraded = 7; // not exactly one solution: not solved at all

struct GradeResult {
    int clues;
    int solutions;  // by an exact count: 0, 1, 2 for two or more, or kNotCounted when the count gave up
    int grade;
    int rounds_at_level[5];  // technique rounds at levels 1-4 (index 0 unused)
    int placed;              // cells the solve had filled when it ended
    TrialResult trial_result;  // as the bivalue trial returned
    bool pass_limit;         // the solve loop ran its passes out unfinished
    Stop stop;               // the solve stopped on broken tables: nothing else here holds
};

// Grades the puzzle in solver.board.puzzle_grid, as an ordinary puzzle or,
// with `diagonal`, as a diagonal one.  Its solutions are counted first,
// within the count's node budget: a puzzle without exactly one, or whose
// count gave up (solutions kNotCounted), is not solved, and gets
// kGradeUngraded with an empty log and no rounds.  One with one solution is solved once as the
// guess type with no target level: singles, the technique ladder, and when
// that is stuck the
// bivalue trial, exactly as kzgen grades its guess puzzles (the trial runs
// only with 35 to 55 cells placed).  A solve the ladder finishes is graded by
// the hardest level it used (singles when none); one the trial finishes is a
// guess; anything else none.  `log` receives the solving path; with
// `removals` each ladder step keeps the candidates it removed.  Afterwards
// the record is set up as kzgen's record for a puzzle of that grade: the
// clues in puzzle_grid, clue_count, and puzzle_type with difficulty_level
// (1/4 for singles, 2/5 with the level, 3/6 for guess and none).  A solve
// that stops on broken tables (a fault of the program, see core/stop.h) sets
// result.stop and leaves the rest of the result and the record unset.
void grade_puzzle(Solver& solver, bool diagonal, bool removals, SolvePathLog& log, GradeResult& result);

const char* grade_name(int grade);

// Output lines, each ending in a line feed; they return the length written
// (at most capacity - 1, NUL-terminated).
inline constexpr int kLineCapacity = 4096;
extern const char kGradeHeader[];
// The grade line ends with the stop column: why the solve stopped, for a
// puzzle with one solution ("-" for the others, "not counted" with "?" for
// the solutions where the count gave up): solved; "stuck N" with N
// cells placed when neither the ladder nor the trial goes further; "trial
// window N" when it is stuck with N cells placed, outside the 35 to 55 in
// which the trial runs; "pass limit N" when the solve loop used up its passes.
int format_grade_line(std::int64_t line_number, const GradeResult& result, char* out, int capacity);
// Step `index` of a logged path: a placement with the single that found it,
// or a ladder step by its name, level and removed candidates.
int format_path_step(const SolvePathLog& log, int index, char* out, int capacity);
// The last line of an explained path: solved, or where and why it stopped.
int format_path_end(const SolvePathLog& log, const GradeResult& result, char* out, int capacity);

}  // namespace kz
