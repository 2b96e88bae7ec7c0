// Whole runs of the program through the scripted platform: every easy switch
// makes its puzzle, the same second gives the same files, and the special
// switches end as they should.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <utility>

#include "generate/generator.h"
#include "solver/solve_loop.h"
#include "support/fake_platform.h"
#include "support/fixtures.h"

namespace kz {
namespace {

const std::string kBannerBytes = test::sjis("\n  ＫＺＧＥＮ問題自動作成プログラム \n\n");
const std::string kSuccessBytes = test::sjis("\n          ***** 出来ました *****\n　  作品が気に入って頂ければ幸いです\n");
const std::string kFailureBytes = test::sjis("    ***** 残念ながら出来ませんでした *****\n");

bool ends_with(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// The published clues agree with the answer and singles alone finish them.
void expect_easy_puzzle_of_its_solution(int type) {
    int clues = 0;
    for (int r = 1; r <= 9; ++r) {
        for (int c = 1; c <= 9; ++c) {
            if (solver.board.puzzle_grid[r][c] == 0) continue;
            ++clues;
            EXPECT_EQ(solver.board.puzzle_grid[r][c], solver.board.solution_grid[r][c]);
        }
    }
    EXPECT_EQ(clues, solver.board.clue_count);
    EXPECT_LT(clues, 36);
    int puzzle[10][10];
    std::memcpy(puzzle, solver.board.puzzle_grid, sizeof puzzle);
    solver.puzzle_type = static_cast<PuzzleType>(type);
    solve_puzzle(solver);
    EXPECT_EQ(solver.board.placed_count, 81);
    EXPECT_EQ(std::memcmp(puzzle, solver.board.puzzle_grid, sizeof puzzle), 0) << "the solver changed the puzzle";
}

struct EasyCase {
    const char* arg;
    int type;
    int h, m, s;
};

TEST(WholeRun, EveryEasySwitchMakesItsPuzzle) {
    const EasyCase cases[] = {
        {"/11", 1, 13, 45, 5},  {"/1133", 1, 8, 0, 0},  {"/1122", 1, 23, 10, 41}, {"/1112", 1, 0, 0, 1},
        {"/21", 4, 13, 45, 5},  {"/2133", 4, 6, 30, 12}, {"/2122", 4, 17, 2, 33},  {"/31", 4, 9, 9, 9},
        {"/3133", 4, 10, 0, 0},
    };
    for (const EasyCase& c : cases) {
        fake::reset();
        fake::set_clock(c.h, c.m, c.s);
        const test::RunResult run = test::run_program({c.arg});
        EXPECT_EQ(run.status, 0) << c.arg;
        EXPECT_EQ(run.console.rfind(kBannerBytes, 0), 0u) << c.arg;
        EXPECT_TRUE(ends_with(run.console, kSuccessBytes)) << c.arg;
        EXPECT_EQ(fake::platform().files["kz.txt"].size(), 760u) << c.arg;
        expect_easy_puzzle_of_its_solution(c.type);
    }
}

TEST(WholeRun, TheSameSecondGivesTheSameFiles) {
    auto run_at = [](const char* arg, int h, int m, int s) {
        fake::reset();
        fake::set_clock(h, m, s);
        test::run_program({arg});
        return fake::platform().files;
    };
    const auto first = run_at("/1122", 13, 45, 5);
    // Started half a second later within the same second: the start pause
    // still ends on the same second.
    fake::reset();
    fake::set_clock(13, 45, 5);
    fake::platform().readings = 500;
    test::run_program({"/1122"});
    EXPECT_EQ(fake::platform().files, first);
    EXPECT_NE(run_at("/1122", 13, 45, 6), first);
    EXPECT_NE(run_at("/1133", 13, 45, 5), first);
}

TEST(WholeRun, NoArgumentShowsUsageWaitsAndMakesAnEasyPuzzle) {
    for (const char* input : {"\n", ""}) {  // Enter, or a closed standard input
        fake::reset();
        fake::set_clock(11, 11, 11);
        fake::platform().input = input;
        const test::RunResult run = test::run_program({});
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(fake::platform().read_calls, 1);
        EXPECT_EQ(run.console.rfind(test::sjis("\nこのプログラムは"), 0), 0u);
        EXPECT_NE(run.console.find(kBannerBytes + test::sjis("          ***** 只今作成中 *****\n")), std::string::npos);
        EXPECT_TRUE(ends_with(run.console, kSuccessBytes));
        EXPECT_EQ(static_cast<char>(generator.settings.symmetry_mode), '0');
        expect_easy_puzzle_of_its_solution(1);
    }
}

TEST(WholeRun, OnlyTheOrdinaryEasyTypePausesAtTheEnd) {
    auto seconds_after_start_pause = [](const char* arg) {
        fake::reset();
        fake::set_clock(15, 0, 0);
        fake::platform().readings_per_second = 50;
        test::run_program({arg});
        return fake::platform().clock_seconds;
    };
    // Only the pauses read the clock: the start pause ends two seconds on,
    // the final one three seconds after that.
    EXPECT_EQ(seconds_after_start_pause("/11") - 15 * 3600, 5);
    EXPECT_EQ(seconds_after_start_pause("/21") - 15 * 3600, 2);
}

TEST(WholeRun, ShortUsageEndsWithStatusZeroAndNoBanner) {
    fake::reset();
    const test::RunResult run = test::run_program({"/9"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.console.find(kBannerBytes), std::string::npos);
    EXPECT_TRUE(ends_with(run.console, test::sjis("2:文字数を最小にします（対称にはなりません）\n")));
    EXPECT_TRUE(fake::platform().files.empty());
}

TEST(WholeRun, NoTypeChosenRunsAllAttemptsAndFails) {
    fake::reset();
    fake::set_clock(9, 30, 0);
    const test::RunResult run = test::run_program({"/1"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.console, kBannerBytes + test::sjis("          ***** 只今作成中 *****\n") + kFailureBytes);
    EXPECT_TRUE(fake::platform().files.empty());
}

// The three files are replaced as a set or not at all.  Whatever part of the
// set fails, the earlier files stay as they were, the run says it cannot
// write and does not claim success, and the status (3) tells a caller so.
struct SetFault {
    const char* what;
    const char* unwritable;  // a name whose creation fails, or ""
    const char* full;        // a name whose writes fail, or ""
    bool commit_fails;
};

TEST(WholeRun, TheFilesAreReplacedAsOneSetOrNotAtAll) {
    const std::map<std::string, std::string> earlier = {
        {"kz.txt", "earlier grid"}, {"kz.htm", "earlier page"}, {"kz_k.htm", "earlier answer"}};
    const SetFault faults[] = {
        {"kz.txt cannot be created", "kz.txt", "", false},
        {"kz.htm cannot be created", "kz.htm", "", false},
        {"kz_k.htm cannot be created", "kz_k.htm", "", false},
        {"kz.txt does not fit", "", "kz.txt", false},
        {"kz.htm does not fit", "", "kz.htm", false},
        {"kz_k.htm does not fit", "", "kz_k.htm", false},
        {"the set cannot be put in place", "", "", true},
    };
    for (const SetFault& f : faults) {
        fake::reset();
        fake::set_clock(12, 0, 0);
        auto& fs = fake::platform();
        fs.files = earlier;
        if (*f.unwritable) fs.unwritable[f.unwritable] = true;
        if (*f.full) fs.full[f.full] = true;
        fs.commit_fails = f.commit_fails;
        const test::RunResult run = test::run_program({"/11"});
        EXPECT_EQ(run.status, 3) << f.what;
        EXPECT_TRUE(ends_with(run.console, test::sjis("\n書き込めません\n"))) << f.what;
        EXPECT_EQ(run.console.find(test::sjis("出来ました")), std::string::npos) << f.what;
        EXPECT_EQ(fs.files, earlier) << f.what;
        EXPECT_TRUE(fs.pending.empty()) << f.what;
    }

    // Without a fault the whole earlier set is replaced, in one step.
    fake::reset();
    fake::set_clock(12, 0, 0);
    fake::platform().files = earlier;
    const test::RunResult run = test::run_program({"/11"});
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(ends_with(run.console, kSuccessBytes));
    EXPECT_EQ(fake::platform().commits, 1);
    ASSERT_EQ(fake::platform().files.size(), 3u);
    for (const auto& [name, bytes] : earlier) EXPECT_NE(fake::platform().files[name], bytes) << name;
}

// Console texts follow the terminal; the files stay code page 932.
TEST(WholeRun, AUtf8TerminalGetsUtf8TextAndTheSameFiles) {
    const std::pair<const char*, const char*> cases[] = {{"/14", "只今超難問作成中"}, {"/9", "switch 第１文字　1:"}};
    for (const auto& [arg, text] : cases) {
        fake::reset();
        fake::set_clock(10, 0, 5);
        const test::RunResult cp932 = test::run_program({arg});
        const auto cp932_files = fake::platform().files;
        fake::reset();
        fake::set_clock(10, 0, 5);
        fake::platform().console_utf8 = true;
        const test::RunResult utf8 = test::run_program({arg});
        EXPECT_EQ(utf8.status, cp932.status) << arg;
        EXPECT_NE(utf8.console.find(text), std::string::npos) << arg;
        EXPECT_EQ(cp932.console.find(text), std::string::npos) << arg;
        EXPECT_EQ(test::sjis(utf8.console.c_str()), cp932.console) << arg;
        EXPECT_EQ(fake::platform().files, cp932_files) << arg;
    }
}

}  // namespace
}  // namespace kz
