// The solving path: how a placement is logged, how the log becomes hints
// (a level shown only where it changes, a guessed digit marked 9), the final
// form the page reads, and a real recording solve.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "generate/generator.h"
#include "solver/solution_path.h"
#include "solver/solve_path_log.h"
#include "support/fake_platform.h"
#include "support/fixtures.h"

namespace kz {
namespace {

// A log entry for digit d placed at row r, column c with level L pending
// (0: none).
int logged(int c, int r, int d, int level = 0) {
    // Packs column, row and digit as decimal digits, column first: column 7, row 3, digit 5 gives
    // 735, and level 2 appended gives 7352. An entry without a level therefore has three digits,
    // one with a level four.
    const int e = c * 100 + r * 10 + d;
    return level > 0 ? e * 10 + level : e;
}

// Converts a hand-made log and returns the hint codes before the final 0.
std::vector<int> convert(const std::vector<int>& log) {
    test::reset_state();
    // Entries start at index 0. A placement's index is placed_count - log_base, so base 1 and a
    // count of log.size() make the last entry the newest. A 0 that marks a guess takes up an index
    // too.
    for (std::size_t i = 0; i < log.size(); ++i) solver.move_log[i] = log[i];
    solver.log_base = 1;
    solver.board.placed_count = static_cast<int>(log.size());
    convert_move_log(solver);
    std::vector<int> codes;
    for (int i = 0; i < kHintListSize && solver.hint_codes[i] != 0; ++i) codes.push_back(solver.hint_codes[i]);
    return codes;
}

TEST(SolutionPath, PlacementIsLoggedWithThePendingLevel) {
    struct Case {
        int pending, entry;
    };
    for (const Case c : {Case{0, 735}, Case{2, 7352}, Case{4, 7354}}) {
        test::reset_state();
        // The entry belongs at index 33 - 31 = 2, and its neighbours must stay 0.
        solver.log_base = 31;
        solver.board.placed_count = 33;  // the third placement after 30 clues
        solver.max_level = c.pending;
        // Takes the row before the column, the reverse of logged: row 3, column 7 is stored as
        // 735.
        record_placement(solver, 3, 7, 5);
        EXPECT_EQ(solver.move_log[2], c.entry) << "pending " << c.pending;
        // Logging uses up the pending level, so the next placement does not inherit it.
        EXPECT_EQ(solver.max_level, 0);
        EXPECT_EQ(solver.move_log[1], 0);
        EXPECT_EQ(solver.move_log[3], 0);
    }
}

TEST(SolutionPath, LogBecomesHintsShowingOnlyLevelChanges) {
    struct Case {
        const char* name;
        std::vector<int> log;
        std::vector<int> codes;  // column*1000 + row*100 + digit*10 + kind
    };
    // The last digit of a code is the level if it differs from the last level seen, and 0 if not.
    // Levels 1 1 2 1 thus give 1 0 2 1. A 0 in the log yields no hint of its own but turns the
    // kind of the next placement into 9; that placement's level still counts as seen, so 5552
    // becomes 5559 and a following 6512 becomes 6510.
    const Case cases[] = {
        {"singles only", {logged(1, 1, 5), logged(2, 1, 3), logged(9, 9, 9)}, {1150, 2130, 9990}},
        {"levels 1 1 2 1",
         {logged(1, 1, 5, 1), logged(2, 1, 3, 1), logged(3, 1, 4, 2), logged(4, 1, 6, 1)},
         {1151, 2130, 3142, 4161}},
        {"level 3 twice", {logged(5, 2, 7, 3), logged(6, 2, 8, 3)}, {5273, 6280}},
        {"level 1 between level 3", {logged(5, 2, 7, 3), logged(6, 2, 8, 1), logged(7, 2, 9, 3)}, {5273, 6281, 7293}},
        {"unlevelled entries keep the last level seen",
         {logged(1, 1, 5, 2), logged(2, 2, 6), logged(3, 3, 7, 2)},
         {1152, 2260, 3370}},
        {"guess after level 1, then the guessed level again",
         {logged(1, 1, 5, 1), 0, logged(5, 5, 5, 2), logged(6, 5, 1, 2)},
         {1151, 5559, 6510}},
        {"guess without a level", {0, logged(4, 8, 2), logged(4, 9, 3, 1)}, {4829, 4931}},
        {"735 with level 2", {logged(7, 3, 5, 2)}, {7352}},
    };
    for (const Case& c : cases) EXPECT_EQ(convert(c.log), c.codes) << c.name;
    // The list is closed by a 0 right after the last hint.
    convert({logged(1, 1, 5), 0, logged(2, 2, 2)});
    // Three log entries give only two hints, because the 0 between them is just the guess mark.
    EXPECT_EQ(solver.hint_codes[2], 0);
}

TEST(SolutionPath, HintListsTakeThePageForm) {
    convert({logged(7, 3, 5, 2)});
    build_hint_lists(solver);
    // From 7352 the kind and digit form 2 * 10 + 5 = 25, and the cell, counted from 0 in reading
    // order, is (3 - 1) * 9 + (7 - 1) = 24.
    EXPECT_EQ(solver.hint_codes[0], 25);
    EXPECT_EQ(solver.hint_cells[0], 24);
    EXPECT_EQ(solver.hint_codes[1], 0);
}

TEST(SolutionPath, FullHintListIsConvertedToTheEnd) {
    test::reset_state();
    // Fills each slot but the last, which holds the closing 0, so the conversion has to run to the
    // end of the array and stop there.
    for (int i = 0; i < kHintListSize - 1; ++i) {
        const int cell = 80 - i, row = cell / 9 + 1, column = cell % 9 + 1;
        // Mixes the guess mark 9 with kinds 0 to 4. For i = 1 the cell is 79, row 9 and column 8,
        // so the code is 8921 and must turn into code 12 and cell 79.
        solver.hint_codes[i] = column * 1000 + row * 100 + (1 + i % 9) * 10 + (i % 3 == 0 ? 9 : i % 5);
    }
    solver.hint_codes[kHintListSize - 1] = 0;
    build_hint_lists(solver);
    for (int i = 0; i < kHintListSize - 1; ++i) {
        EXPECT_EQ(solver.hint_codes[i], (i % 3 == 0 ? 9 : i % 5) * 10 + 1 + i % 9) << "hint " << i;
        EXPECT_EQ(solver.hint_cells[i], 80 - i) << "hint " << i;
    }
    EXPECT_EQ(solver.hint_codes[kHintListSize - 1], 0);
}

TEST(SolutionPath, RecordedEasyPuzzleGivesOneSingleHintPerEmptyCell) {
    fake::reset();
    // Fixes the time, so that whatever the run takes from the clock is the same on each run.
    fake::set_clock(9, 30, 17);
    ASSERT_EQ(test::run_program({"/11"}).status, 0);
    ASSERT_EQ(solver.puzzle_type, PuzzleType::kOrdinaryEasy);
    int empty = 0;
    for (int r = 1; r <= 9; ++r) {
        for (int c = 1; c <= 9; ++c) empty += solver.board.puzzle_grid[r][c] == 0;
    }
    bool seen[81] = {};
    int hints = 0;
    for (; hints < kHintListSize && solver.hint_codes[hints] != 0; ++hints) {
        const int code = solver.hint_codes[hints], cell = solver.hint_cells[hints];
        ASSERT_TRUE(cell >= 0 && cell <= 80);
        const int r = cell / 9 + 1, c = cell % 9 + 1;
        // The tens digit is the kind; 0 throughout means that no level and no guess was recorded.
        EXPECT_EQ(code / 10, 0) << "hint " << hints << " needs no technique";
        EXPECT_EQ(code % 10, solver.board.solution_grid[r][c]) << "hint " << hints;
        EXPECT_EQ(solver.board.puzzle_grid[r][c], 0) << "hint " << hints << " is on a clue";
        EXPECT_FALSE(seen[cell]) << "cell " << cell << " hinted twice";
        seen[cell] = true;
    }
    // The hints were found to lie on different empty cells, so an equal count means that none was
    // left out.
    EXPECT_EQ(hints, empty);
}

// Watched by a log and a trace, the recording solve records what it records
// unwatched, logs every placement, and leaves the solver unwatched again.
TEST(SolutionPath, AWatchedRecordingLogsThePathAndLeavesNoWatchBehind) {
    fake::reset();
    fake::set_clock(13, 45, 5);
    ASSERT_EQ(test::run_program({"/16"}).status, 0);
    ASSERT_EQ(solver.solve_status, SolveStatus::kProgressing) << "no accepted attempt";
    record_solution_path(solver);
    // Copies the whole solver as the baseline, since the watched recording below overwrites the
    // same global.
    const Solver unwatched = solver;

    static SolvePathLog log;
    EliminationTrace trace{};
    clear_solve_path_log(log);
    // The watchers are handed over for this call only; both pointers must be null again
    // afterwards.
    record_solution_path(solver, {&log, &trace});
    EXPECT_EQ(solver.path_log, nullptr);
    EXPECT_EQ(solver.board.trace, nullptr);
    EXPECT_EQ(std::memcmp(solver.move_log, unwatched.move_log, sizeof solver.move_log), 0);
    EXPECT_EQ(std::memcmp(solver.hint_codes, unwatched.hint_codes, sizeof solver.hint_codes), 0);
    // The counts below need the complete log, so the test stops here if steps were dropped.
    ASSERT_FALSE(log.steps_lost);
    int placements = 0, by_trial = 0;
    for (int i = 0; i < log.step_count; ++i) {
        // A negative ladder_index marks a step that placed a digit.
        placements += log.steps[i].ladder_index < 0;
        by_trial += log.steps[i].placed_how == kPlacedByTrial;
    }
    // One placement for each cell that is not a clue.
    EXPECT_EQ(placements, 81 - solver.board.clue_count);
    EXPECT_EQ(by_trial, 1) << "a guess puzzle's one guessed digit";
}

}  // namespace
}  // namespace kz
