// The bivalue trial, the exact solution count, and the guess puzzles they make.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>

#include "generate/solution_grid.h"
#include "generate/generator.h"
#include "solver/bivalue_trial.h"
#include "board/candidates.h"
#include "solver/solution_count.h"
#include "solver/solve_loop.h"
#include "solver/solve_path_log.h"
#include "support/fake_platform.h"
#include "support/fixtures.h"

#ifndef KZ_COUNT_LINES_FILE
#error "KZ_COUNT_LINES_FILE must name tests/data/count_cross_check.txt"
#endif

namespace kz {
namespace {

// Seed 28 with the four cells of an unavoidable rectangle blanked: two
// solutions, and every blank cell holds the same two candidates.
struct Rectangle {
    int r1, r2, c1, c2;
};

Rectangle load_two_solution_puzzle() {
    test::load_grid(kSeedGrids[28]);
    const auto& g = solver.board.puzzle_grid;
    for (int r1 = 1; r1 <= 9; ++r1) {
        for (int r2 = r1 + 1; r2 <= band_offset(r1) + 3; ++r2) {  // same band
            for (int c1 = 1; c1 <= 9; ++c1) {
                for (int c2 = band_offset(c1) + 4; c2 <= 9; ++c2) {  // another stack
                    if (g[r1][c1] == g[r2][c2] && g[r1][c2] == g[r2][c1]) {
                        solver.board.puzzle_grid[r1][c1] = solver.board.puzzle_grid[r1][c2] = 0;
                        solver.board.puzzle_grid[r2][c1] = solver.board.puzzle_grid[r2][c2] = 0;
                        return {r1, r2, c1, c2};
                    }
                }
            }
        }
    }
    ADD_FAILURE() << "seed 28 has no unavoidable rectangle";
    return {};
}

TEST(SolutionCount, CountsUpToTheLimitHonouringTheDiagonalsOfTheType) {
    test::reset_state();
    solver.puzzle_type = PuzzleType::kOrdinaryEasy;
    test::load_grid(kSeedGrids[28]);
    EXPECT_EQ(count_solutions(solver, 2), 1);
    solver.puzzle_type = PuzzleType::kDiagonalGuess;  // seed 28 is not valid on the diagonals
    EXPECT_EQ(count_solutions(solver, 2), 0);
    test::load_grid(kSeedGrids[0]);
    EXPECT_EQ(count_solutions(solver, 2), 1);

    solver.puzzle_type = PuzzleType::kOrdinaryGuess;
    load_two_solution_puzzle();
    EXPECT_EQ(count_solutions(solver, 2), 2);
    EXPECT_EQ(count_solutions(solver, 1), 1);
    test::load_grid(std::string(81, '0').c_str());
    EXPECT_EQ(count_solutions(solver, 2), 2);
    solver.board.puzzle_grid[1][1] = solver.board.puzzle_grid[1][9] = 4;  // clues that clash
    EXPECT_EQ(count_solutions(solver, 2), 0);
}

TEST(BivalueTrial, BothDigitsCompletingTheGridIsAmbiguous) {
    test::reset_state();
    solver.puzzle_type = PuzzleType::kRecordOrdinary;  // the recording solve ignores the window
    load_two_solution_puzzle();
    solve_puzzle(solver);
    EXPECT_EQ(solver.trial_result, TrialResult::kAmbiguous);
    EXPECT_EQ(solver.solve_status, SolveStatus::kStuck);
    EXPECT_EQ(solver.board.placed_count, 77) << "the tables go back to where the trial began";
    EXPECT_EQ(solver.trial_mode, TrialMode::kOff);
    EXPECT_EQ(solver.trial_result_when_solved, TrialResult::kUndecided);
    EXPECT_TRUE(test::counts_consistent());
}

TEST(BivalueTrial, RunsOnlyWithThirtyFiveToFiftyFivePlacedOutsideTheRecordingSolve) {
    struct Case { int type, placed; bool runs; };  // the type by its number
    const Case cases[] = {{3, 30, false}, {3, 34, false}, {3, 35, true}, {3, 55, true}, {3, 56, false},
                          {6, 56, false}, {7, 30, true},  {8, 77, true}};
    for (const Case& c : cases) {
        const PuzzleType type = static_cast<PuzzleType>(c.type);
        test::reset_state();
        solver.puzzle_type = is_recording_type(type) ? PuzzleType::kRecordOrdinary : PuzzleType::kOrdinaryGuess;
        load_two_solution_puzzle();
        solver.puzzle_type = type;
        test::init_tables();
        solver.solve_status = SolveStatus::kStuck;
        solver.board.placed_count = c.placed;
        solver.board.saved_placed_count = -1;
        solver.trial_mode = TrialMode::kTesting;
        const TrialResult result = bivalue_trial(solver);
        EXPECT_EQ(solver.board.saved_placed_count != -1, c.runs) << c.type << " " << c.placed;
        EXPECT_EQ(solver.solve_status, SolveStatus::kStuck);
        if (!c.runs) {
            EXPECT_EQ(result, TrialResult::kUndecided);
        }
    }
}

// Guess-puzzle states found by search: each is stuck for type 3 with 35-55
// cells placed, and its first two-candidate cell shows the outcome pattern
// named.  The pattern is checked by trying both digits as the trial does.
struct OutcomeCase {
    const char* grid;
    int r, c;  // first two-candidate cell in reading order
    SolveStatus first, second;
    int placed;
};

// The outcome of a try: progressing when it completes by singles.
SolveStatus probe(int r, int c, int d) {
    solver.solve_status = SolveStatus::kProgressing;
    place_digit(solver.board, r, c, d);
    solve_loop(solver);
    if (solver.solve_status == SolveStatus::kProgressing) return SolveStatus::kProgressing;
    return nested_trial(solver) != TrialResult::kUndecided ? SolveStatus::kFinishedByNestedTrial : SolveStatus::kStuck;
}

constexpr SolveStatus kCompletes = SolveStatus::kProgressing;
constexpr SolveStatus kAfterAGuess = SolveStatus::kFinishedByNestedTrial;

TEST(BivalueTrial, NestedGuessesMakeACellAmbiguousButNeverDecideIt) {
    const OutcomeCase cases[] = {
        // d1 completes, d2 only after one more guess: ambiguous.
        {"430060070790020000851004200173000040960010500520009003607250094340096000209030600", 1, 7, kCompletes, kAfterAGuess, 50},
        // d1 only after one more guess, d2 completes: ambiguous.
        {"900001608068004917100600400000405729590200304002090500001900000609002103405073096", 1, 5, kAfterAGuess, kCompletes, 53},
    };
    for (const OutcomeCase& c : cases) {
        SCOPED_TRACE(c.grid);
        test::reset_state();
        solver.puzzle_type = PuzzleType::kOrdinaryGuess;
        test::load_grid(c.grid);
        test::init_tables();
        solver.log_base = solver.board.placed_count + 1;
        solve_loop(solver);
        ASSERT_EQ(solver.solve_status, SolveStatus::kStuck);
        ASSERT_EQ(solver.board.placed_count, c.placed);
        int first_r = 0, first_c = 0;
        for (int k = 0; k < 81 && first_r == 0; ++k) {
            if (solver.board.cand_count[slot_at(k / 9 + 1, k % 9 + 1)] == 2) { first_r = k / 9 + 1; first_c = k % 9 + 1; }
        }
        ASSERT_EQ(first_r, c.r);
        ASSERT_EQ(first_c, c.c);
        const std::string pair = test::cell_digits(c.r, c.c);
        solver.trial_mode = TrialMode::kTesting;
        save_snapshot(solver.board);
        EXPECT_EQ(probe(c.r, c.c, pair[0] - '0'), c.first);
        restore_snapshot(solver.board);
        EXPECT_EQ(probe(c.r, c.c, pair[1] - '0'), c.second);
        restore_snapshot(solver.board);

        solve_puzzle(solver);
        EXPECT_EQ(solver.trial_result, TrialResult::kAmbiguous);
        EXPECT_EQ(solver.board.placed_count, c.placed);
        EXPECT_EQ(solver.solve_status, SolveStatus::kStuck);
        EXPECT_EQ(count_solutions(solver, 2), 2);
    }
}

TEST(BivalueTrial, AGuessAgainstAStuckDigitDecidesNothingAndTheScanMovesOn) {
    // At (2, 5) digit 4 gets stuck and digit 8 completes only after a nested
    // guess; a later cell decides, and it is that cell the trial places.
    const char* grid = "584079613079600025002003007700000200825096070040020000200360049400052700007814032";
    test::reset_state();
    solver.puzzle_type = PuzzleType::kOrdinaryGuess;
    test::load_grid(grid);
    test::init_tables();
    solve_loop(solver);
    ASSERT_EQ(solver.solve_status, SolveStatus::kStuck);
    ASSERT_EQ(test::cell_digits(2, 5), "48");
    solver.trial_mode = TrialMode::kTesting;
    save_snapshot(solver.board);
    EXPECT_EQ(probe(2, 5, 4), SolveStatus::kStuck);
    restore_snapshot(solver.board);
    EXPECT_EQ(probe(2, 5, 8), kAfterAGuess);
    restore_snapshot(solver.board);

    solve_puzzle(solver);
    EXPECT_EQ(solver.trial_result, TrialResult::kDecided);
    EXPECT_EQ(solver.board.placed_count, 81);

    // The recording solve shows which cell the trial decided: the entry after
    // the trial marker.
    solver.puzzle_type = PuzzleType::kRecordOrdinary;
    solve_puzzle(solver);
    int marker = -1;
    for (int j = 0; j <= solver.board.placed_count - solver.log_base; ++j) {
        if (solver.move_log[j] == 0) marker = j;
    }
    ASSERT_GE(marker, 0);
    int entry = solver.move_log[marker + 1];
    if (entry > 1000) entry /= 10;
    const int row = entry / 10 % 10, column = entry / 100;
    EXPECT_GE(row, 1);
    EXPECT_GE(column, 1);
    EXPECT_FALSE(row == 2 && column == 5);
}

TEST(GuessPuzzles, HaveOneSolutionAndAGuessedHintThatLeadsToTheAnswer) {
    struct Case { const char* arg; int h, m, s; };
    const Case cases[] = {{"/16", 13, 45, 5}, {"/16", 7, 1, 2},  {"/1633", 21, 0, 30}, {"/26", 13, 45, 5},
                          {"/26", 4, 4, 4},   {"/36", 18, 9, 27}, {"/1622", 10, 10, 10}};
    int accepted = 0;
    for (const Case& c : cases) {
        fake::reset();
        fake::set_clock(c.h, c.m, c.s);
        const test::RunResult run = test::run_program({c.arg});
        ASSERT_EQ(run.status, 0) << c.arg;
        if (solver.solve_status != SolveStatus::kProgressing) continue;  // no accepted attempt in this second
        ++accepted;
        EXPECT_EQ(count_solutions(solver, 2), 1) << c.arg << " " << c.h << ":" << c.m << ":" << c.s;
        int markers = 0, guessed = 0;
        for (int j = 0; j < 81 - solver.board.clue_count + 1 && j < kMoveLogSize; ++j) markers += solver.move_log[j] == 0;
        for (int i = 0; i < kHintListSize && solver.hint_codes[i] != 0; ++i) guessed += solver.hint_codes[i] / 10 == 9;
        EXPECT_EQ(markers, 1) << c.arg;
        EXPECT_EQ(guessed, 1) << c.arg;
        EXPECT_EQ(solver.log_base, solver.board.clue_count) << "one below the first index after the clues";
        EXPECT_EQ(test::hint_path_mismatch(), "") << c.arg;
    }
    EXPECT_GE(accepted, 5);
}

// What a logged solve of a guess type leaves that anyone reads.
struct SolveEnd {
    int placed;
    TrialResult trial_result;
    SolveStatus solve_status;
    int rounds;
    std::uint16_t mask[kSlots];
    SolvePathLog log;
};

void solve_logged(SolveEnd& end, const int (*known)[10]) {
    clear_solve_path_log(end.log);
    solver.options.known_solution = known;
    solve_puzzle(solver, {&end.log, nullptr});
    solver.options.known_solution = nullptr;
    end.placed = solver.board.placed_count;
    end.trial_result = solver.trial_result;
    end.solve_status = solver.solve_status;
    end.rounds = solver.technique_rounds;
    std::memcpy(end.mask, solver.board.cand_mask, sizeof end.mask);
}

// Told the one solution, the trial skips the tries of other digits and ends
// exactly where it ends without: the same cells, verdict, tables and logged
// path, on public puzzles with one solution (ordinary and diagonal).
TEST(BivalueTrial, TheKnownSolutionChangesNothingButTheTriesSkipped) {
    std::ifstream in(KZ_COUNT_LINES_FILE);
    ASSERT_TRUE(in) << KZ_COUNT_LINES_FILE;
    static SolveEnd plain, told;
    int graded = 0, decided = 0, undecided_in_window = 0;
    for (std::string line; std::getline(in, line);) {
        if (line.size() != 81 || line[0] == '#') continue;
        for (const bool diagonal : {false, true}) {
            test::reset_state();
            for (int i = 0; i < 81; ++i) solver.board.puzzle_grid[i / 9 + 1][i % 9 + 1] = line[i] == '.' ? 0 : line[i] - '0';
            solver.puzzle_type = diagonal ? PuzzleType::kDiagonalGuess : PuzzleType::kOrdinaryGuess;
            if (count_solutions(solver, 2) != 1) continue;
            int solution[10][10];
            first_solution(solver, solution);
            const std::string where = line + (diagonal ? " as a diagonal puzzle" : "");
            solve_logged(plain, nullptr);
            solve_logged(told, solution);
            ++graded;
            decided += plain.trial_result == TrialResult::kDecided;
            undecided_in_window += plain.trial_result == TrialResult::kUndecided && plain.placed >= kTrialWindowLow && plain.placed <= kTrialWindowHigh;
            EXPECT_EQ(told.placed, plain.placed) << where;
            EXPECT_EQ(told.trial_result, plain.trial_result) << where;
            EXPECT_EQ(told.solve_status, plain.solve_status) << where;
            EXPECT_EQ(told.rounds, plain.rounds) << where;
            EXPECT_EQ(std::memcmp(told.mask, plain.mask, sizeof told.mask), 0) << where;
            ASSERT_EQ(told.log.step_count, plain.log.step_count) << where;
            EXPECT_EQ(std::memcmp(told.log.steps, plain.log.steps, sizeof(SolvePathLog::Step) * plain.log.step_count), 0) << where;
            EXPECT_EQ(std::memcmp(told.log.rounds_at_level, plain.log.rounds_at_level, sizeof plain.log.rounds_at_level), 0) << where;
        }
    }
    // Enough of them reach the trial, decided and not.
    EXPECT_GT(graded, 700);
    EXPECT_GT(decided, 100);
    EXPECT_GT(undecided_in_window, 10);
}

// A cell counted as holding two candidates that lists three: the trial, and
// the nested trial below a stuck try, end at once with the stop, trying no
// digit.
TEST(BivalueTrial, APairCountWithoutTwoDigitsStopsTheTrial) {
    for (const bool nested : {false, true}) {
        SCOPED_TRACE(nested ? "nested trial" : "trial");
        test::reset_state();
        solver.puzzle_type = PuzzleType::kRecordOrdinary;  // no placed-cell window
        test::fill_tables("123456789");
        test::set_cell(1, 1, "123");
        solver.board.cand_count[slot_at(1, 1)] = 2;
        const int placed = solver.board.placed_count;
        EXPECT_EQ(nested ? nested_trial(solver) : bivalue_trial(solver), TrialResult::kUndecided);
        EXPECT_EQ(solver.stop, Stop::kBrokenTables);
        EXPECT_EQ(solver.board.placed_count, placed);
        EXPECT_EQ(test::cell_digits(1, 1), "123");
    }
}

}  // namespace
}  // namespace kz
