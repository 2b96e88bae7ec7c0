// Checking, grading and describing puzzles from a file.
#include "grade/grade.h"

#include "driver/puzzle_state.h"
#include "solver/geometry.h"
#include "solver/bivalue_trial.h"
#include "solver/candidates.h"
#include "solver/dispatcher.h"
#include "solver/solution_count.h"
#include "solver/solve_loop.h"

namespace kz {

namespace {

// Appends text to a fixed buffer, dropping what does not fit; the buffer
// always stays NUL-terminated.
struct TextOut {
    char* out;
    int capacity;
    int length = 0;

    TextOut(char* buffer, int size) : out(buffer), capacity(size) {
        if (capacity > 0) out[0] = '\0';
    }
    void add_char(char ch) {
        if (length + 1 >= capacity) return;
        out[length++] = ch;
        out[length] = '\0';
    }
    void add(const char* text) {
        for (const char* p = text; *p != '\0'; ++p) add_char(*p);
    }
    void add_int(long value) {
        if (value < 0) {
            add_char('-');
            value = -value;
        }
        char digits[24];
        int n = 0;
        do {
            digits[n++] = static_cast<char>('0' + value % 10);
            value /= 10;
        } while (value > 0);
        while (n > 0) add_char(digits[--n]);
    }
    void add_cell(int r, int c) {
        add_char('r');
        add_int(r);
        add_char('c');
        add_int(c);
    }
};

void start_message(TextOut& text, int line_number) {
    text.add("line ");
    text.add_int(line_number);
    text.add(": ");
}

// The first digit that a unit's cells hold twice, or 0; cells are given as
// nine (row, column) pairs.
int repeated_digit(const UnitCells& unit) {
    int seen = 0;
    for (const int s : unit.cell) {
        const int d = ps.puzzle_grid[row_of(s)][col_of(s)];
        if (d == 0) continue;
        if (seen & digit_bit(d)) return d;
        seen |= digit_bit(d);
    }
    return 0;
}

// Names the first unit of the clues in ps.puzzle_grid that holds a digit
// twice: rows, then columns, boxes in reading order, then the diagonals.
bool find_repeat(bool diagonal, TextOut& text) {
    auto report = [&](int d, const char* unit, int number) {
        text.add_int(d);
        text.add(" twice ");
        text.add(unit);
        if (number > 0) {
            text.add_char(' ');
            text.add_int(number);
        }
        return true;
    };
    for (int r = 1; r <= 9; ++r) {
        if (const int d = repeated_digit(row_unit(r))) return report(d, "in row", r);
    }
    for (int c = 1; c <= 9; ++c) {
        if (const int d = repeated_digit(column_unit(c))) return report(d, "in column", c);
    }
    for (int k = 1; k <= 9; ++k) {
        if (const int d = repeated_digit(box_unit(ReadingBox{k}))) return report(d, "in box", k);
    }
    if (!diagonal) return false;
    if (const int d = repeated_digit(main_diagonal_unit())) return report(d, "on the main diagonal", 0);
    if (const int d = repeated_digit(anti_diagonal_unit())) return report(d, "on the anti-diagonal", 0);
    return false;
}

}  // namespace

int read_puzzle_line(const char* text, long length, int line_number, bool diagonal, char message[kMessageCapacity]) {
    TextOut out(message, kMessageCapacity);
    if (length > 0 && length <= kPuzzleLineLength + 1 && text[length - 1] == '\r') --length;
    if (length == 0 || text[0] == '#') return kLineSkipped;
    start_message(out, line_number);
    if (length != kPuzzleLineLength) {
        out.add_int(length);
        out.add(length == 1 ? " character" : " characters");
        out.add(", a puzzle has 81");
        return kLineBad;
    }
    for (int k = 0; k < kPuzzleLineLength; ++k) {
        const auto ch = static_cast<unsigned char>(text[k]);
        if ((ch >= '0' && ch <= '9') || ch == '.') {
            ps.puzzle_grid[k / 9 + 1][k % 9 + 1] = ch == '.' ? 0 : ch - '0';
            continue;
        }
        if (ch >= 0x21 && ch < 0x7F) {
            out.add_char('\'');
            out.add_char(static_cast<char>(ch));
            out.add_char('\'');
        } else {
            const char* hex = "0123456789abcdef";
            out.add("byte 0x");
            out.add_char(hex[ch >> 4]);
            out.add_char(hex[ch & 15]);
        }
        out.add(" at position ");
        out.add_int(k + 1);
        out.add(", not a digit or '.'");
        return kLineBad;
    }
    if (find_repeat(diagonal, out)) return kLineBad;
    message[0] = '\0';
    return kLinePuzzle;
}

void grade_puzzle(bool diagonal, bool removals, SolvePathLog& log, GradeResult& result) {
    result = GradeResult{};
    int clues = 0;
    for (int r = 1; r <= 9; ++r) {
        for (int c = 1; c <= 9; ++c) clues += ps.puzzle_grid[r][c] != 0;
    }
    result.clues = clues;
    ps.clue_count = clues;
    ps.puzzle_type = diagonal ? kTypeDiagonalGuess : kTypeOrdinaryGuess;
    ps.difficulty_level = 0;
    SolvePathLog* const outer_log = solve_path_log;
    solve_path_log = &log;
    clear_solve_path_log();
    result.solutions = count_solutions(2);
    if (result.solutions != 1) {
        solve_path_log = outer_log;
        result.grade = kGradeUngraded;
        return;
    }

    // One solve as the guess type with no target: until it is stuck it is the
    // technique type's solve, step for step.
    static thread_local constinit EliminationTrace trace{};
    EliminationTrace* const outer_trace = elimination_trace;
    if (removals) {
        trace.count = 0;
        elimination_trace = &trace;
    }
    ps.rounds_when_solved = 0;
    ps.trial_result_when_solved = 0;
    // The count found the one solution: the trial need not try digits that
    // are not its own.
    int solution[10][10];
    first_solution(solution);
    trial_known_solution = solution;
    solve_puzzle();
    trial_known_solution = nullptr;
    solve_path_log = outer_log;
    elimination_trace = outer_trace;

    result.placed = ps.placed_count;
    result.trial_result = ps.trial_result;
    // The trial runs only after a solve loop that is stuck (status 0).
    result.pass_limit = ps.placed_count < 81 && ps.trial_result == 0 && ps.solve_status == 1;
    for (int level = 1; level <= 4; ++level) result.rounds_at_level[level] = log.rounds_at_level[level];
    if (ps.placed_count == 81 && ps.trial_result == 0) {
        result.grade = ps.max_level;  // 0: singles alone
    } else if (ps.placed_count == 81 && ps.trial_result == 1) {
        result.grade = kGradeGuess;
    } else {
        result.grade = kGradeNone;
    }

    if (result.grade == kGradeSingles) {
        ps.puzzle_type = diagonal ? kTypeDiagonalEasy : kTypeOrdinaryEasy;
    } else if (result.grade <= 4) {
        ps.puzzle_type = diagonal ? kTypeDiagonalTechnique : kTypeOrdinaryTechnique;
        ps.difficulty_level = result.grade;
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

const char kGradeHeader[] = "line\tclues\tsolutions\tgrade\tlevel1\tlevel2\tlevel3\tlevel4\n";

int format_grade_line(int line_number, const GradeResult& result, char* out, int capacity) {
    TextOut text(out, capacity);
    text.add_int(line_number);
    text.add_char('\t');
    text.add_int(result.clues);
    text.add_char('\t');
    text.add(result.solutions >= 2 ? "2+" : result.solutions == 1 ? "1" : "0");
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
    text.add_char('\n');
    return text.length;
}

namespace {

const char* const kPlacementNames[] = {
    "",
    "naked single",
    "hidden single in column",
    "hidden single in row",
    "hidden single in box",
    "hidden single on the main diagonal",
    "hidden single on the anti-diagonal",
};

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

int format_path_step(const SolvePathLog& log, int index, char* out, int capacity) {
    TextOut text(out, capacity);
    const SolvePathLog::Step& step = log.steps[index];
    text.add("  ");
    text.add_int(index + 1);
    text.add_char(' ');
    if (step.ladder_index < 0) {
        if (step.placed_how == kPlacedByTrial) {
            text.add("trial");
        } else if (step.placed_how >= 1 && step.placed_how <= 6) {
            text.add(kPlacementNames[step.placed_how]);
        }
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
    if (result.grade == kGradeUngraded) {
        text.add(result.solutions == 0 ? "  not solved: no solution\n" : "  not solved: two or more solutions\n");
        return text.length;
    }
    if (log.steps_lost) text.add("  (more steps than the log holds: the list above is cut short)\n");
    if (result.placed == 81) {
        text.add("  solved\n");
        return text.length;
    }
    text.add("  stuck with ");
    text.add_int(result.placed);
    text.add(" of 81 cells placed");
    if (result.pass_limit) {
        text.add(": the solve loop used up its passes");
    } else if (result.trial_result == 1) {
        text.add(": the trial decided one digit, and the solve after it is stuck again");
    } else if (result.trial_result == 99) {
        text.add(": both digits of a two-candidate cell finish the grid");
    } else if (result.placed < kTrialWindowLow || result.placed > kTrialWindowHigh) {
        text.add(": the trial runs only with 35 to 55 cells placed");
    } else {
        text.add(": no two-candidate cell is decided by the trial");
    }
    text.add_char('\n');
    return text.length;
}

}  // namespace kz
