// Whole runs of the technique switches through the scripted platform: the
// accepted puzzle needs exactly the requested level (checked by solving it
// again with the ladder cut at each side of the level, and by counting its
// solutions), its hints lead to the answer, and the hard levels count their
// attempts.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "generate/generator.h"
#include "board/candidates.h"
#include "solver/dispatcher.h"
#include "solver/solution_count.h"
#include "solver/solve_loop.h"
#include "support/fake_platform.h"
#include "support/fixtures.h"

namespace kz {
namespace {

struct LevelRun {
    const char* arg;
    int level;
    int h, m, s;
};

// Solves the puzzle in puzzle_grid by singles and the ladder's scans up to
// level `highest` only (0: singles alone), walking the ladder table here
// rather than through the solver's own loop and dispatcher.
struct LadderWalk {
    bool finished;         // every cell filled
    bool level_then_single;  // a pass of exactly `level` was followed by a single
};
LadderWalk walk_ladder_up_to(int highest, int level) {
    test::init_tables();
    const bool diagonal = is_diagonal(solver.puzzle_type);
    LadderWalk walk{false, false};
    int last_level = 0;
    for (int pass = 0; pass < 1000 && solver.board.placed_count < 81; ++pass) {
        if (find_single(solver) != 0) {
            walk.level_then_single = walk.level_then_single || last_level == level;
            last_level = 0;
            continue;
        }
        solver.solve_status = SolveStatus::kProgressing;
        solver.board.elimination_count = 0;
        last_level = 0;
        for (int row = 0; row < kTechniqueLadderSize && last_level == 0; ++row) {
            const TechniqueStep& step = kTechniqueLadder[row];
            if (step.level > highest || (step.diagonal_only && !diagonal)) continue;
            if (run_technique(step, solver.board, solver.cache) > 0) last_level = step.level;
        }
        if (last_level == 0) return walk;
    }
    walk.finished = solver.board.placed_count == 81;
    return walk;
}

// The published puzzle needs its level: the ladder cut below the level leaves
// it unfinished; the whole ladder finishes it with a pass of exactly the
// level followed by a single; it has exactly one solution.  (The grade asks
// for a pass of the level, not that nothing harder was used: some accepted
// puzzles also need a harder pass somewhere.)
void expect_graded_at_exactly(int level) {
    int puzzle[10][10];
    std::memcpy(puzzle, solver.board.puzzle_grid, sizeof puzzle);
    EXPECT_FALSE(walk_ladder_up_to(level - 1, level).finished) << "the scans below level " << level << " finish it";
    const LadderWalk whole = walk_ladder_up_to(4, level);
    EXPECT_TRUE(whole.finished);
    EXPECT_TRUE(whole.level_then_single) << "no pass of exactly level " << level << " was followed by a single";
    EXPECT_EQ(count_solutions(solver, 2), 1);
    EXPECT_EQ(std::memcmp(puzzle, solver.board.puzzle_grid, sizeof puzzle), 0);
}

TEST(TechniqueRuns, AcceptedPuzzlesNeedExactlyTheirLevel) {
    const LevelRun runs[] = {
        {"/12", 1, 13, 45, 7},  {"/1233", 1, 10, 1, 2},  {"/1222", 1, 14, 2, 3}, {"/22", 1, 13, 45, 7},
        {"/2233", 1, 3, 3, 3},  {"/32", 1, 11, 22, 33},  {"/13", 2, 13, 45, 7},  {"/1333", 2, 2, 4, 6},
        {"/23", 2, 13, 45, 7},  {"/2322", 2, 19, 0, 0},  {"/14", 3, 13, 45, 7},  {"/24", 3, 13, 45, 7},
        {"/15", 4, 13, 45, 7},  {"/25", 4, 13, 45, 7},
    };
    for (const LevelRun& run : runs) {
        SCOPED_TRACE(run.arg);
        fake::reset();
        fake::set_clock(run.h, run.m, run.s);
        const test::RunResult result = test::run_program({run.arg});
        ASSERT_EQ(result.status, 0);
        ASSERT_EQ(solver.solve_status, SolveStatus::kProgressing) << "no accepted attempt";
        EXPECT_EQ(fake::platform().files.size(), 3u);
        EXPECT_EQ(test::hint_path_mismatch(), "");
        const std::string sw = run.arg;
        if (sw.size() == 3) {
            EXPECT_EQ(solver.board.puzzle_grid[5][5], 0) << "the centre group is the last removal and was kept";
        } else if (sw[3] == '3') {
            EXPECT_EQ(solver.board.puzzle_grid[9][9], 0) << "cell (9, 9) is the last removal and was kept";
        }
        expect_graded_at_exactly(run.level);
    }
}

TEST(TechniqueRuns, HardLevelsCountTheirAttemptsOnOneLine) {
    fake::reset();
    fake::set_clock(13, 45, 7);
    const test::RunResult result = test::run_program({"/14"});
    ASSERT_EQ(solver.solve_status, SolveStatus::kProgressing);
    const std::string progress = test::sjis("          少々時間がかかります\n");
    const std::string success = test::sjis("\n          ***** 出来ました *****\n");
    const std::size_t from = result.console.find(progress) + progress.size();
    const std::size_t to = result.console.find(success);
    ASSERT_NE(to, std::string::npos);
    const std::string counter = result.console.substr(from, to - from);
    std::string expected;
    for (int attempt = 1; expected.size() < counter.size(); ++attempt) expected += std::to_string(attempt) + ":";
    EXPECT_EQ(counter, expected);
    EXPECT_GT(counter.size(), 2u);
}

}  // namespace
}  // namespace kz
