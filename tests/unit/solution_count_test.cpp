// The exact solution count against a plain reference search written here:
// puzzles kzgen makes, the same with clues blanked until they have several
// solutions, clashing clues, and the diagonal types, each for the limits 1, 2
// and 3; and against the cell-by-cell search on lines of public puzzle files
// and on sparse random clue sets.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "generate/attempt_loop.h"
#include "generate/generator.h"
#include "solver/bitboard_count.h"
#include "solver/exact_count.h"
#include "solver/solution_count.h"
#include "support/fake_platform.h"
#include "support/fixtures.h"

#ifndef KZ_COUNT_LINES_FILE
#error "KZ_COUNT_LINES_FILE must name tests/data/count_cross_check.txt"
#endif
#ifndef KZ_CLIMBED_LINES_FILE
#error "KZ_CLIMBED_LINES_FILE must name bench/data/count_climbed.txt"
#endif

namespace kz {
namespace {

struct Case {
    int grid[10][10];
    bool diagonal;
    std::string name;
};

// True when digit d may go at (r, c) of g: no equal digit in its row,
// column, box or (with the diagonals) long diagonal.
bool fits(const int g[10][10], bool diagonal, int r, int c, int d) {
    for (int k = 1; k <= 9; ++k) {
        if ((k != c && g[r][k] == d) || (k != r && g[k][c] == d)) return false;
    }
    const int r0 = (r - 1) / 3 * 3 + 1, c0 = (c - 1) / 3 * 3 + 1;
    for (int i = r0; i < r0 + 3; ++i) {
        for (int j = c0; j < c0 + 3; ++j) {
            if ((i != r || j != c) && g[i][j] == d) return false;
        }
    }
    if (diagonal && r == c) {
        for (int k = 1; k <= 9; ++k) {
            if (k != r && g[k][k] == d) return false;
        }
    }
    if (diagonal && r + c == 10) {
        for (int k = 1; k <= 9; ++k) {
            if (k != r && g[k][10 - k] == d) return false;
        }
    }
    return true;
}

// Reference: fills the open cell with the fewest fitting digits, trying the
// digits in turn, counting complete grids up to `limit`.
struct Reference {
    int g[10][10];
    bool diagonal;
    int limit;
    int found;
    int first[10][10];

    void run() {
        int best_r = 0, best_c = 0, best_n = 10;
        for (int r = 1; r <= 9; ++r) {
            for (int c = 1; c <= 9; ++c) {
                if (g[r][c] != 0) continue;
                int n = 0;
                for (int d = 1; d <= 9; ++d) n += fits(g, diagonal, r, c, d) ? 1 : 0;
                if (n < best_n) best_n = n, best_r = r, best_c = c;
            }
        }
        if (best_n == 10) {
            if (++found == 1) std::memcpy(first, g, sizeof first);
            return;
        }
        for (int d = 1; d <= 9 && found < limit; ++d) {
            if (!fits(g, diagonal, best_r, best_c, d)) continue;
            g[best_r][best_c] = d;
            run();
            g[best_r][best_c] = 0;
        }
    }
};

Reference reference_count(const Case& c, int limit) {
    Reference ref{};
    std::memcpy(ref.g, c.grid, sizeof ref.g);
    ref.diagonal = c.diagonal;
    ref.limit = limit;
    for (int r = 1; r <= 9; ++r) {
        for (int col = 1; col <= 9; ++col) {
            if (ref.g[r][col] != 0 && !fits(ref.g, c.diagonal, r, col, ref.g[r][col])) return ref;  // clash: 0
        }
    }
    ref.run();
    return ref;
}

// A complete grid that keeps every clue and breaks no unit.
bool solves(const int solution[10][10], const Case& c) {
    for (int r = 1; r <= 9; ++r) {
        for (int col = 1; col <= 9; ++col) {
            const int d = solution[r][col];
            if (d < 1 || d > 9 || (c.grid[r][col] != 0 && c.grid[r][col] != d)) return false;
            if (!fits(solution, c.diagonal, r, col, d)) return false;
        }
    }
    return true;
}

void add_case(std::vector<Case>& cases, const int grid[10][10], bool diagonal, const std::string& name) {
    Case c{};
    std::memcpy(c.grid, grid, sizeof c.grid);
    c.diagonal = diagonal;
    c.name = name;
    cases.push_back(c);
}

// Puzzles kzgen accepts for ordinary and diagonal switches, each also with
// 2, 4, 8, 16 and 30 of its clues blanked (every third clue in reading order
// from a varying start), which gives several solutions more and more often;
// its solution typed the other way (a clash or one solution), and its clues
// with one digit copied into the same row (a clash).
std::vector<Case> make_cases() {
    std::vector<Case> cases;
    const char* const switches[] = {"/11", "/12", "/13", "/21", "/22", "/23"};
    for (int second = 0; second < 6; ++second) {
        for (const char* sw : switches) {
            test::reset_state();
            fake::reset();
            if (make_puzzle_at(generator, test::parsed_switch(sw), 10 * 1000000 + 20 * 1000 + second) <= 0) {
                ADD_FAILURE() << sw << " at second " << second << " accepted no attempt";
                continue;
            }
            const bool diagonal = diagonals_are_units(solver);
            const std::string name = std::string(sw) + " second " + std::to_string(second);
            int grid[10][10];
            std::memcpy(grid, solver.board.puzzle_grid, sizeof grid);
            add_case(cases, grid, diagonal, name);
            for (const int blanks : {2, 4, 8, 16, 30}) {
                int g[10][10];
                std::memcpy(g, grid, sizeof g);
                int seen = 0, blanked = 0;
                for (int i = 0; i < 81 && blanked < blanks; ++i) {
                    int& cell = g[i / 9 + 1][i % 9 + 1];
                    if (cell != 0 && (seen++ + second) % 3 == 0) cell = 0, ++blanked;
                }
                add_case(cases, g, diagonal, name + " less " + std::to_string(blanks) + " clues");
            }
            add_case(cases, solver.board.solution_grid, !diagonal, name + " solution typed the other way");
            // The solution less the four cells of a rectangle a b / b a over
            // two rows of one band: the digits may swap, two solutions
            // (unless the swap breaks a diagonal).
            int open[10][10];
            std::memcpy(open, solver.board.solution_grid, sizeof open);
            bool blanked = false;
            for (int r1 = 1; r1 <= 9 && !blanked; ++r1) {
                for (int r2 = r1 + 1; r2 <= (r1 - 1) / 3 * 3 + 3 && !blanked; ++r2) {
                    for (int c1 = 1; c1 <= 9 && !blanked; ++c1) {
                        for (int c2 = c1 + 1; c2 <= 9 && !blanked; ++c2) {
                            if (open[r1][c1] != open[r2][c2] || open[r1][c2] != open[r2][c1]) continue;
                            open[r1][c1] = open[r1][c2] = open[r2][c1] = open[r2][c2] = 0;
                            blanked = true;
                        }
                    }
                }
            }
            if (blanked) add_case(cases, open, diagonal, name + " solution less a swappable rectangle");
            int clash[10][10];
            std::memcpy(clash, grid, sizeof clash);
            for (int r = 1; r <= 9; ++r) {
                int from = 0, to = 0;
                for (int c = 1; c <= 9; ++c) (clash[r][c] != 0 ? from : to) = c;
                if (from != 0 && to != 0) {
                    clash[r][to] = clash[r][from];
                    break;
                }
            }
            add_case(cases, clash, diagonal, name + " with a clue repeated in its row");
        }
    }
    const int empty[10][10]{};
    add_case(cases, empty, false, "empty grid");
    add_case(cases, empty, true, "empty grid with diagonals");
    return cases;
}

TEST(SolutionCount, MatchesAPlainSearchForEveryLimit) {
    const std::vector<Case> cases = make_cases();
    int with[4] = {};  // cases by their count at limit 3
    bool diagonal_seen = false;
    for (const Case& c : cases) {
        test::reset_state();
        std::memcpy(solver.board.puzzle_grid, c.grid, sizeof solver.board.puzzle_grid);
        solver.puzzle_type = c.diagonal ? PuzzleType::kDiagonalGuess : PuzzleType::kOrdinaryGuess;
        diagonal_seen = diagonal_seen || c.diagonal;
        for (const int limit : {1, 2, 3}) {
            const Reference ref = reference_count(c, limit);
            // The count writes its result to solver.counted alone.
            const SolveRecord& record = solver;
            static unsigned char before[sizeof record];
            std::memcpy(before, &record, sizeof record);
            const int count = count_solutions(solver, limit);
            EXPECT_EQ(count, ref.found) << c.name << ", limit " << limit;
            EXPECT_EQ(std::memcmp(before, &record, sizeof record), 0) << c.name << ": the count changed the record";
            EXPECT_EQ(solver.counted.found, count) << c.name << ", limit " << limit;
            int solution[10][10]{};
            EXPECT_EQ(first_solution(solver, solution), count > 0) << c.name << ", limit " << limit;
            if (count > 0) {
                EXPECT_TRUE(solves(solution, c)) << c.name << ", limit " << limit;
            }
            if (count == 1 && limit > 1) {
                EXPECT_EQ(std::memcmp(solution, ref.first, sizeof solution), 0) << c.name << ": not the one solution";
            }
            if (limit == 3) ++with[ref.found];
        }
    }
    // The table covers each outcome and the diagonal types.
    EXPECT_GT(with[0], 10);
    EXPECT_GT(with[1], 10);
    EXPECT_GT(with[2], 3);
    EXPECT_GT(with[3], 10);
    EXPECT_TRUE(diagonal_seen);
}

// Each line as an ordinary and as a diagonal puzzle: the count to 2 and the
// one solution agree with the cell-by-cell search wherever that finishes
// within its budget.  As diagonal puzzles most lines have none or several
// solutions, and the sparse ones make long searches.
TEST(SolutionCount, AgreesWithTheCellByCellSearchOnPuzzleFiles) {
    std::ifstream in(KZ_COUNT_LINES_FILE);
    ASSERT_TRUE(in) << KZ_COUNT_LINES_FILE;
    int compared[2][3] = {};  // by diagonal and count
    int lines = 0, given_up = 0;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        ASSERT_EQ(line.size(), 81u) << line;
        ++lines;
        for (const bool diagonal : {false, true}) {
            test::reset_state();
            for (int i = 0; i < 81; ++i) solver.board.puzzle_grid[i / 9 + 1][i % 9 + 1] = line[i] == '.' ? 0 : line[i] - '0';
            solver.puzzle_type = diagonal ? PuzzleType::kDiagonalGuess : PuzzleType::kOrdinaryGuess;
            const int slow = count_solutions_cell_by_cell(solver, 2, 100000);
            int slow_first[10][10]{};
            first_solution(solver, slow_first);
            const int fast = count_solutions(solver, 2);
            if (slow < 0) {
                ++given_up;
                continue;
            }
            const std::string where = line + (diagonal ? " as a diagonal puzzle" : "");
            EXPECT_EQ(fast, slow) << where;
            ++compared[diagonal][slow];
            int fast_first[10][10]{};
            EXPECT_EQ(first_solution(solver, fast_first), fast > 0) << where;
            if (slow == 1) {
                EXPECT_EQ(std::memcmp(fast_first, slow_first, sizeof fast_first), 0) << where << ": another solution";
            }
        }
    }
    EXPECT_GT(lines, 2000);
    EXPECT_LT(given_up, lines / 20);
    std::printf("%d lines, %d searches given up\n", lines, given_up);
    for (const bool diagonal : {false, true}) {
        for (int count = 0; count < 3; ++count) EXPECT_GT(compared[diagonal][count], 15) << diagonal << " " << count;
    }
}

std::vector<std::uint8_t> clues_of(const std::string& line) {
    std::vector<std::uint8_t> clues(81);
    for (std::size_t i = 0; i < 81; ++i) clues[i] = static_cast<std::uint8_t>(line[i] == '.' ? 0 : line[i] - '0');
    return clues;
}

// Lines on which the earlier count searched for seconds: sets of few clues
// whose contradiction lies in a corner of the grid, which the singles alone
// see only after walking every completion of the rest.  Locked digits and
// branching on a digit's places settle each within a few thousand nodes.
TEST(ExactCount, LinesBuiltToBeSlowNeedFewNodes) {
    struct Case {
        const char* line;
        bool diagonal;
        int solutions;
    };
    const Case cases[] = {
        {"000000400000000000000000000000000040403650080506300070001000000080000000002003000", false, 0},
        {"000000400000000000000000000000000040400650080506300070001000000080000000002003000", false, 2},
        {"000000000000500000700000000000000040003650080506300070071000000080000000002003000", false, 0},
        {"030000000090005000000090000001000000000000035002000000009008000050600000000200000", true, 0},
    };
    for (const Case& c : cases) {
        std::uint8_t first[81];
        const ExactCount count = count_exactly(clues_of(c.line).data(), c.diagonal, 2, kCountNodeBudget, first);
        EXPECT_TRUE(count.counted) << c.line;
        EXPECT_EQ(count.found, c.solutions) << c.line;
        EXPECT_LT(count.nodes, 5000) << c.line;
    }
}

// A count that runs out of nodes says so, whatever it had found; one node
// more and it counts.
TEST(ExactCount, GivesUpWhenItsBudgetRunsOut) {
    const std::pair<const char*, bool> lines[] = {
        {"030000000090005000000090000001000000000000035002000000009008000050600000000200000", true},     // none
        {"000000400000000000000000000000000040400650080506300070001000000080000000002003000", false},    // several
        {"000000078100000423608000000063000005000008200000000090020000080057000300000000000", true},     // one
    };
    for (const auto& [line, diagonal] : lines) {
        const std::vector<std::uint8_t> clues = clues_of(line);
        std::uint8_t first[81];
        const ExactCount full = count_exactly(clues.data(), diagonal, 2, kCountNodeBudget, first);
        ASSERT_TRUE(full.counted) << line;
        ASSERT_GT(full.nodes, 2) << line;
        for (const long budget : {0L, 1L, full.nodes - 1}) {
            const ExactCount cut = count_exactly(clues.data(), diagonal, 2, budget, first);
            EXPECT_FALSE(cut.counted) << line << ", budget " << budget;
            EXPECT_EQ(cut.nodes, budget + 1) << line << ", budget " << budget;
        }
        const ExactCount enough = count_exactly(clues.data(), diagonal, 2, full.nodes, first);
        EXPECT_TRUE(enough.counted) << line;
        EXPECT_EQ(enough.found, full.found) << line;
    }
}

// The lines that climbs of the count's time found (bench/climb_count.py),
// ordinary and diagonal, against the earlier count over digit sets: the
// same count, the same one solution, and the budget far away.
TEST(ExactCount, AgreesWithTheEarlierCountOnClimbedLines) {
    std::ifstream in(KZ_CLIMBED_LINES_FILE);
    ASSERT_TRUE(in) << KZ_CLIMBED_LINES_FILE;
    bool diagonal = false;
    int compared[2] = {};
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with("# diagonal")) diagonal = true;
        if (line.starts_with("# ordinary")) diagonal = false;
        if (line.empty() || line[0] == '#') continue;
        ASSERT_EQ(line.size(), 81u) << line;
        const std::vector<std::uint8_t> clues = clues_of(line);
        std::uint8_t now_first[81], before_first[81];
        const ExactCount now = count_exactly(clues.data(), diagonal, 2, kCountNodeBudget, now_first);
        const int before = count_solutions_by_digit_sets(clues.data(), diagonal, 2, before_first);
        const std::string where = line + (diagonal ? " as a diagonal puzzle" : "");
        EXPECT_TRUE(now.counted) << where;
        EXPECT_LT(now.nodes, kCountNodeBudget / 20) << where;
        EXPECT_EQ(now.found, before) << where;
        if (before == 1) {
            EXPECT_EQ(std::memcmp(now_first, before_first, sizeof now_first), 0) << where << ": another solution";
        }
        ++compared[diagonal];
    }
    EXPECT_GT(compared[0], 20);
    EXPECT_GT(compared[1], 20);
}

// kzgrade's count within its budget is kzgen's count wherever it counts.
TEST(ExactCount, TheBudgetedCountIsTheCount) {
    std::ifstream in(KZ_COUNT_LINES_FILE);
    ASSERT_TRUE(in) << KZ_COUNT_LINES_FILE;
    int lines = 0;
    for (std::string line; std::getline(in, line) && lines < 300;) {
        if (line.empty() || line[0] == '#') continue;
        ++lines;
        for (const bool diagonal : {false, true}) {
            test::reset_state();
            for (int i = 0; i < 81; ++i) solver.board.puzzle_grid[i / 9 + 1][i % 9 + 1] = line[i] == '.' ? 0 : line[i] - '0';
            solver.puzzle_type = diagonal ? PuzzleType::kDiagonalGuess : PuzzleType::kOrdinaryGuess;
            const int budgeted = count_solutions_within_budget(solver, 2);
            int budgeted_first[10][10]{}, first[10][10]{};
            first_solution(solver, budgeted_first);
            EXPECT_EQ(budgeted, count_solutions(solver, 2)) << line << (diagonal ? " diagonal" : "");
            first_solution(solver, first);
            EXPECT_EQ(std::memcmp(first, budgeted_first, sizeof first), 0) << line;
        }
    }
}

}  // namespace
}  // namespace kz
