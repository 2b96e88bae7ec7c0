// Checking, grading and describing puzzles from a file.
#include "grade/grade.h"

#include "grade/text_out.h"

#include "solver/bivalue_trial.h"
#include "board/candidates.h"
#include "solver/dispatcher.h"
#include "solver/exact_count.h"
#include "solver/solution_count.h"
#include "solver/solve_loop.h"

namespace kz {

// Grades one puzzle and formats the outcome as text. grade_puzzle counts the nonzero cells of
// puzzle_grid as clues, counts solutions, and solves only when there is exactly one; the cells
// placed, the trial's result and the highest level used then decide the grade. format_grade_line
// makes a table row from the result alone, while format_path_step and format_path_end describe the
// solve from the log and the result, so grade_puzzle must have filled them first. The solver's
// clue count, type and level are overwritten on the way.
void grade_puzzle(Solver& solver, bool diagonal, bool removals, SolvePathLog& log, GradeResult& result) {
    result = GradeResult{};
    int clues = 0;
    for (int r = 1; r <= 9; ++r) {
        for (int c = 1; c <= 9; ++c) clues += solver.board.puzzle_grid[r][c] != 0;
    }
    result.clues = clues;
    solver.board.clue_count = clues;
    solver.puzzle_type = diagonal ? PuzzleType::kDiagonalGuess : PuzzleType::kOrdinaryGuess;
    solver.difficulty_level = 0;
    // Cleared before the count, so a puzzle that is never solved does not keep the steps of the
    // one before it.
    clear_solve_path_log(log);
    // Looking for two solutions is enough to tell a unique puzzle from an ambiguous one. The
    // result can also be kNotCounted, when the count gives up within its node budget.
    result.solutions = count_solutions_within_budget(solver, 2);
    if (result.solutions != 1) {
        result.grade = kGradeUngraded;
        return;
    }

    // One solve as the guess type with no target: until it is stuck it is the
    // technique type's solve, step for step.
    EliminationTrace trace;  // the removals of each ladder step, when they are wanted
    trace.count = 0;
    solver.rounds_when_solved = 0;
    solver.trial_result_when_solved = TrialResult::kUndecided;
    // The count found the one solution: the trial need not try digits that
    // are not its own.
    int solution[10][10];
    first_solution(solver, solution);
    // The option points at a local array, so it must be set back to nullptr before any return
    // after the solve.
    solver.options.known_solution = solution;
    solve_puzzle(solver, {&log, removals ? &trace : nullptr});
    solver.options.known_solution = nullptr;
    result.stop = solver.stop;
    // A solve that was stopped leaves the fields below, the grade among them, as the reset at the
    // top set them.
    if (result.stop != Stop::kNone) return;

    result.placed = solver.board.placed_count;
    result.trial_result = solver.trial_result;
    // The trial runs only after a solve loop that is stuck.
    result.pass_limit = solver.board.placed_count < 81 && solver.trial_result == TrialResult::kUndecided &&
                        solver.solve_status == SolveStatus::kProgressing;
    for (int level = 1; level <= 4; ++level) result.rounds_at_level[level] = log.rounds_at_level[level];
    // A full grid without a decided trial came from the ladder and singles alone, so the highest
    // level used is the grade: a solve that needed level 3 once and level 1 often gets 3. If the
    // trial decided a digit the grade is guess, and a grid that is not full gets none.
    if (solver.board.placed_count == 81 && solver.trial_result == TrialResult::kUndecided) {
        result.grade = solver.max_level;  // 0: singles alone
    } else if (solver.board.placed_count == 81 && solver.trial_result == TrialResult::kDecided) {
        result.grade = kGradeGuess;
    } else {
        result.grade = kGradeNone;
    }

    // The solver is left with the type that fits the grade: a diagonal puzzle of grade 2 ends as
    // kDiagonalTechnique with level 2. Guess and none keep the guess type and level 0 set before
    // the solve, which needs both constants to be above 4.
    if (result.grade == kGradeSingles) {
        solver.puzzle_type = diagonal ? PuzzleType::kDiagonalEasy : PuzzleType::kOrdinaryEasy;
    } else if (result.grade <= 4) {
        solver.puzzle_type = diagonal ? PuzzleType::kDiagonalTechnique : PuzzleType::kOrdinaryTechnique;
        solver.difficulty_level = result.grade;
    }
}

const char* grade_name(int grade) {
    switch (grade) {
        case kGradeSingles: return "singles";
        case 1: return "1";
        case 2: return "2";
        case 3: return "3";
        case 4: return "4";
        case kGradeGuess: return "guess";
        case kGradeUngraded: return "-";
        default: return "none";
    }
}

// The nine columns must stay in the order in which format_grade_line writes its fields.
const char kGradeHeader[] = "line\tclues\tsolutions\tgrade\tlevel1\tlevel2\tlevel3\tlevel4\tstop\n";

namespace {

// The order of the tests matters: the solve's fields mean something only when there is exactly one
// solution, and a full grid counts as solved whether or not the trial helped.
void add_stop(TextOut& text, const GradeResult& result) {
    if (result.solutions == kNotCounted) {
        text.add("not counted");
        return;
    }
    if (result.solutions != 1) {
        text.add_char('-');
        return;
    }
    if (result.placed == 81) {
        text.add("solved");
        return;
    }
    // Tested before the trial window, because a solve that ran out of passes also has an undecided
    // trial and could be taken for one outside the window.
    if (result.pass_limit) {
        text.add("pass limit ");
    } else if (result.trial_result == TrialResult::kUndecided && (result.placed < kTrialWindowLow || result.placed > kTrialWindowHigh)) {
        text.add("trial window ");
    } else {
        text.add("stuck ");
    }
    // The number of placed cells follows each of the three reasons, as in "stuck 47".
    text.add_int(result.placed);
}

}  // namespace

int format_grade_line(std::int64_t line_number, const GradeResult& result, char* out, int capacity) {
    TextOut text(out, capacity);
    text.add_int(line_number);
    text.add_char('\t');
    text.add_int(result.clues);
    text.add_char('\t');
    // The question mark stands for kNotCounted, which must therefore be neither 0, 1 nor 2 and
    // above.
    text.add(result.solutions >= 2 ? "2+" : result.solutions == 1 ? "1" : result.solutions == 0 ? "0" : "?");
    text.add_char('\t');
    text.add(grade_name(result.grade));
    for (int level = 1; level <= 4; ++level) {
        text.add_char('\t');
        if (result.grade == kGradeUngraded) {
            text.add_char('-');  // no solve, no rounds
        } else {
            text.add_int(result.rounds_at_level[level]);
        }
    }
    text.add_char('\t');
    add_stop(text, result);
    text.add_char('\n');
    return text.length;
}

namespace {

// Indices outside 1 to 9 name no cell of the grid, so they are printed raw, as in "slot[0][5]".
void add_slot(TextOut& text, int i, int j) {
    if (i >= 1 && i <= 9 && j >= 1 && j <= 9) {
        text.add_cell(i, j);
        return;
    }
    text.add("slot[");
    text.add_int(i);
    text.add("][");
    text.add_int(j);
    text.add_char(']');
}

}  // namespace

// The index counts from 0 and must name a logged step; the printed number counts from 1.
int format_path_step(const SolvePathLog& log, int index, char* out, int capacity) {
    TextOut text(out, capacity);
    const SolvePathLog::Step& step = log.steps[index];
    text.add("  ");
    text.add_int(index + 1);
    text.add_char(' ');
    // A negative ladder index marks a placement; otherwise it selects the technique in
    // kTechniqueLadder.
    if (step.ladder_index < 0) {
        if (const PlacementKind* kind = placement_kind(step.placed_how)) text.add(kind->explained);
        text.add(": ");
        text.add_cell(step.row, step.col);
        text.add(" = ");
        text.add_int(step.digit);
        if (step.placed_how == kPlacedByTrial) text.add(" (the other digit gets stuck)");
    } else {
        text.add(kTechniqueLadder[step.ladder_index].name);
        text.add(" (level ");
        text.add_int(step.level);
        text.add_char(')');
        // Removals grouped by digit as they came: "removes 5 from r1c4 r2c4, 7 from r3c3".
        int last_digit = 0;
        // The removals of the steps share flat arrays, and each step owns one run of them:
        // first_removal 4 with 3 removals covers entries 4, 5 and 6. Only neighbouring equal
        // digits are joined, so the order 5, 7, 5 names 5 twice. A step with no removals prints
        // just its name and level.
        for (int n = step.first_removal; n < step.first_removal + step.removals; ++n) {
            const int d = log.removal_digit[n];
            if (d != last_digit) {
                text.add(last_digit == 0 ? ": removes " : ", ");
                text.add_int(d);
                text.add(" from");
                last_digit = d;
            }
            text.add_char(' ');
            add_slot(text, log.removal_row[n], log.removal_col[n]);
        }
    }
    text.add_char('\n');
    return text.length;
}

int format_path_end(const SolvePathLog& log, const GradeResult& result, char* out, int capacity) {
    TextOut text(out, capacity);
    if (result.solutions == kNotCounted) {
        text.add("  not solved: the count of its solutions gave up after ");
        text.add_int(kCountNodeBudget);
        text.add(" search nodes\n");
        return text.length;
    }
    // Uncounted puzzles have already returned, so any solution count other than 0 here means two
    // or more.
    if (result.grade == kGradeUngraded) {
        text.add(result.solutions == 0 ? "  not solved: no solution\n" : "  not solved: two or more solutions\n");
        return text.length;
    }
    // Said before the outcome, since a solve can finish the grid even though its log is cut short.
    if (log.steps_lost) text.add("  (more steps than the log holds: the list above is cut short)\n");
    if (result.placed == 81) {
        text.add("  solved\n");
        return text.length;
    }
    text.add("  stuck with ");
    text.add_int(result.placed);
    text.add(" of 81 cells placed");
    // As in add_stop, the pass limit comes first; the trial's result is then undecided and would
    // match one of the last two reasons.
    if (result.pass_limit) {
        text.add(": the solve loop used up its passes");
    } else if (result.trial_result == TrialResult::kDecided) {
        text.add(": the trial decided one digit, and the solve after it is stuck again");
    } else if (result.trial_result == TrialResult::kAmbiguous) {
        text.add(": both digits of a two-candidate cell finish the grid");
    } else if (result.placed < kTrialWindowLow || result.placed > kTrialWindowHigh) {
        // The range is written out in the text, so it has to change together with kTrialWindowLow
        // and kTrialWindowHigh.
        text.add(": the trial runs only with 35 to 55 cells placed");
    } else {
        // Reached when the trial is undecided although the number of placed cells lies within the
        // window.
        text.add(": no two-candidate cell is decided by the trial");
    }
    text.add_char('\n');
    return text.length;
}

}  // namespace kz
