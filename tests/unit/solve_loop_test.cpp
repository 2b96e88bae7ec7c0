// Singles and the solve loop: the order in which singles are found, and the
// grading values a solve leaves.
#include <gtest/gtest.h>

#include <string>

#include "generate/generator.h"
#include "board/candidates.h"
#include "solver/solve_loop.h"
#include "support/fake_platform.h"
#include "support/fixtures.h"

namespace kz {
namespace {

// A puzzle that singles alone finish.
const char* const kEasy = "003402900000976000950308067000801000810040075000507000780109042000785000001204700";

// Every cell open with all digits; summaries full.
void open_tables(PuzzleType type) {
    test::reset_state();
    solver.puzzle_type = type;
    test::fill_tables("123456789");
    solver.solve_status = SolveStatus::kProgressing;
}

// Removes digit d from every cell of the unit except the listed cell, making
// that cell a hidden single of the unit.
void only_place_in_column(int c, int d, int keep_r) {
    for (int r = 1; r <= 9; ++r) {
        if (r != keep_r) eliminate_candidate(solver.board, r, c, d);
    }
}

TEST(FindSingle, AHiddenSingleOfColumnOneComesBeforeANakedSingleOfColumnThree) {
    open_tables(PuzzleType::kOrdinaryEasy);
    test::set_cell(2, 3, "7");
    only_place_in_column(1, 5, 3);
    EXPECT_EQ(find_single(solver), 2);
    EXPECT_EQ(solver.board.placed_count, 1);
    EXPECT_EQ(test::candidate_text(3, 1), "000000000");
    EXPECT_FALSE(holds(solver.board, 0, 1, 5));
}

TEST(FindSingle, NakedSinglesOfAColumnComeBeforeItsHiddenSingles) {
    open_tables(PuzzleType::kOrdinaryEasy);
    only_place_in_column(2, 5, 8);
    test::set_cell(9, 2, "46");
    test::set_cell(9, 2, "4");
    EXPECT_EQ(find_single(solver), 1);
    EXPECT_EQ(test::cell_digits(9, 2), "");
    EXPECT_FALSE(holds(solver.board, 0, 2, 4));
}

TEST(FindSingle, RowsThenBoxesThenDiagonals) {
    struct Case {
        PuzzleType type;
        int result;
    };
    // Digit 6 is only possible at (5, 5) of row 5.
    open_tables(PuzzleType::kOrdinaryEasy);
    for (int c = 1; c <= 9; ++c) test::set_cell(5, c, c == 5 ? "16" : "12");
    EXPECT_EQ(find_single(solver), 3);
    EXPECT_EQ(test::cell_digits(5, 5), "");

    // Digit 8 only at (8, 5) of box 6 (rows 7-9, columns 4-6).
    open_tables(PuzzleType::kOrdinaryEasy);
    for (int r = 7; r <= 9; ++r) {
        for (int c = 4; c <= 6; ++c) test::set_cell(r, c, r == 8 && c == 5 ? "128" : "12");
    }
    EXPECT_EQ(find_single(solver), 4);
    EXPECT_EQ(test::cell_digits(8, 5), "");

    // Digit 9 only at (3, 3) of the main diagonal, at (7, 3) of the anti-diagonal.
    using enum PuzzleType;
    for (const Case& c : {Case{kOrdinaryEasy, 0}, Case{kDiagonalEasy, 5}, Case{kDiagonalTechnique, 5}, Case{kOrdinaryTechnique, 0}}) {
        open_tables(c.type);
        for (int p = 1; p <= 9; ++p) test::set_cell(p, p, p == 3 ? "19" : "12");
        EXPECT_EQ(find_single(solver), c.result) << static_cast<int>(c.type);
        EXPECT_EQ(solver.solve_status, c.result == 0 ? SolveStatus::kStuck : SolveStatus::kProgressing);
    }
    open_tables(PuzzleType::kDiagonalGuess);
    for (int p = 1; p <= 9; ++p) test::set_cell(p, 10 - p, p == 7 ? "19" : "12");
    EXPECT_EQ(find_single(solver), 6);
    EXPECT_EQ(test::cell_digits(7, 3), "");
}

// A count of one without a listed digit: the search places nothing, not
// even the hidden single after it in scan order, and reports the stop.
TEST(FindSingle, ACountOfOneWithoutADigitStopsTheSolve) {
    open_tables(PuzzleType::kOrdinaryEasy);
    test::set_cell(4, 4, "");
    solver.board.cand_count[slot_at(4, 4)] = 1;
    only_place_in_column(4, 1, 1);  // a hidden single below it in scan order
    const int placed = solver.board.placed_count;
    EXPECT_EQ(find_single(solver), -1);
    EXPECT_EQ(solver.stop, Stop::kBrokenTables);
    EXPECT_EQ(solver.solve_status, SolveStatus::kStuck);
    EXPECT_EQ(solver.board.placed_count, placed);
}

// The solve loop ends at a stop, whichever way it places its singles, and
// the stop is the caller's to see; the next solve starts without it.
TEST(SolveLoop, BrokenTablesEndTheSolveWithTheStop) {
    for (const bool any_order : {false, true}) {
        SCOPED_TRACE(any_order ? "singles in any order" : "singles in scan order");
        open_tables(PuzzleType::kOrdinaryTechnique);
        solver.options.singles_in_any_order = any_order;
        test::set_cell(4, 4, "");
        solver.board.cand_count[slot_at(4, 4)] = 1;
        solver.solve_status = SolveStatus::kProgressing;
        solve_loop(solver);
        solver.options.singles_in_any_order = false;
        EXPECT_EQ(solver.stop, Stop::kBrokenTables);
        EXPECT_EQ(solver.solve_status, SolveStatus::kStuck);
        EXPECT_EQ(solver.technique_rounds, 0) << "no technique ran after the stop";
    }
    test::reset_state();
    solver.puzzle_type = PuzzleType::kOrdinaryEasy;
    test::load_grid(kEasy);
    solver.stop = Stop::kBrokenTables;
    solve_puzzle(solver);
    EXPECT_EQ(solver.stop, Stop::kNone);
    EXPECT_EQ(solver.board.placed_count, 81);
}

TEST(SolvePuzzle, SinglesFinishAnEasyPuzzleWithFullGrading) {
    for (int type : {1, 2, 3}) {
        test::reset_state();
        solver.puzzle_type = static_cast<PuzzleType>(type);
        test::load_grid(kEasy);
        solver.rounds_when_solved = 7;
        solve_puzzle(solver);
        EXPECT_EQ(solver.board.placed_count, 81) << type;
        EXPECT_EQ(solver.solve_status, SolveStatus::kProgressing);
        EXPECT_EQ(solver.target_level_pending, 0);
        EXPECT_EQ(solver.rounds_when_solved, 0);
        EXPECT_EQ(solver.log_base, 1 + 35);  // one past the clues
        EXPECT_EQ(solver.trial_result, TrialResult::kUndecided);
    }
}

TEST(SolvePuzzle, ATechniqueTargetNotReachedStaysPending) {
    // Solved by singles, so no technique round ever matched the target.
    test::reset_state();
    solver.puzzle_type = PuzzleType::kOrdinaryTechnique;
    solver.difficulty_level = 2;
    test::load_grid(kEasy);
    solve_puzzle(solver);
    EXPECT_EQ(solver.board.placed_count, 81);
    EXPECT_EQ(solver.target_level_pending, 2);
}

TEST(SolvePuzzle, SinglesOnlyTypesStopWhereSinglesRunOut) {
    test::reset_state();
    solver.puzzle_type = PuzzleType::kOrdinaryEasy;
    std::string hard(kEasy);
    for (char& ch : hard) {
        if (ch == '7' || ch == '8') ch = '0';
    }
    test::load_grid(hard.c_str());
    solve_puzzle(solver);
    EXPECT_EQ(solver.solve_status, SolveStatus::kStuck);
    EXPECT_LT(solver.board.placed_count, 81);
    EXPECT_EQ(solver.technique_rounds, 0);
    EXPECT_EQ(solver.target_level_pending, 0);  // difficulty 0 is never pending
}

}  // namespace
}  // namespace kz
