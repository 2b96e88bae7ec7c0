// Clue removal: the result is a puzzle of the solution that the solver of the
// type still finishes, with a symmetric pattern unless thinned, an exact clue
// count, and undo that puts removed digits back.
#include <gtest/gtest.h>

#include <cstring>

#include "generate/clue_removal.h"
#include "generate/solution_grid.h"
#include "generate/generator.h"
#include "core/random.h"
#include "solver/solve_loop.h"
#include "support/fixtures.h"

namespace kz {
namespace {

// Recounts the clues from the grid itself, so that a test can hold the separately kept clue_count
// against it.
int filled_cells() {
    int n = 0;
    for (int r = 1; r <= 9; ++r) {
        for (int c = 1; c <= 9; ++c) n += solver.board.puzzle_grid[r][c] != 0;
    }
    return n;
}

// The reset comes first because it would undo the settings, and the seed is set before
// pick_seed_grid and shuffle_grid so that their draws from generator.random repeat for the same
// arguments.
void new_attempt(int type, char symmetry, char minimize, std::uint32_t seed) {
    test::reset_state();
    solver.puzzle_type = static_cast<PuzzleType>(type);
    generator.settings.symmetry_mode = static_cast<Symmetry>(symmetry);
    generator.settings.minimize_mode = static_cast<Thinning>(minimize);
    generator.random.seed(seed);
    pick_seed_grid(generator);
    shuffle_grid(generator, solver.puzzle_type);
}

// Checks one step of the symmetry at each cell, which is enough to cover whole groups. For '1'
// that is both mirrors; otherwise it is a quarter turn, where (2,3) is compared with (3,8), that
// with (8,7), then (7,2), and back to (2,3).
bool blank_pattern_symmetric(char symmetry) {
    for (int r = 1; r <= 9; ++r) {
        for (int c = 1; c <= 9; ++c) {
            const bool blank = solver.board.puzzle_grid[r][c] == 0;
            if (symmetry == '1') {
                if (blank != (solver.board.puzzle_grid[10 - r][c] == 0) || blank != (solver.board.puzzle_grid[r][10 - c] == 0)) return false;
            } else if (blank != (solver.board.puzzle_grid[c][10 - r] == 0)) {
                return false;
            }
        }
    }
    return true;
}

struct RemovalCase {
    int type;
    // The cases without symmetry give minimize the number 0, not the character '0'; the others use
    // '1' or '2'.
    char symmetry, minimize;
};

TEST(RemoveClues, LeavesAConsistentPuzzleThatTheSolverFinishes) {
    const RemovalCase cases[] = {{1, '0', 0}, {1, '1', '2'}, {1, '2', '2'}, {1, '1', '1'}, {1, '2', '1'},
                                 {4, '0', 0}, {4, '1', '2'}, {4, '2', '1'}};
    for (const RemovalCase& c : cases) {
        for (std::uint32_t seed = 1; seed <= 12; ++seed) {
            // A failure message prints the loop's seed, so multiply it by 7919 to repeat the run.
            new_attempt(c.type, c.symmetry, c.minimize, seed * 7919);
            int solution[10][10];
            std::memcpy(solution, solver.board.solution_grid, sizeof solution);
            const int failed = remove_clues(generator, static_cast<Symmetry>(c.symmetry));
            EXPECT_EQ(std::memcmp(solution, solver.board.solution_grid, sizeof solution), 0);
            EXPECT_EQ(solver.board.clue_count, filled_cells()) << c.type << c.symmetry << c.minimize << " " << seed;
            for (int r = 1; r <= 9; ++r) {
                for (int col = 1; col <= 9; ++col) {
                    if (solver.board.puzzle_grid[r][col] != 0) {
                        ASSERT_EQ(solver.board.puzzle_grid[r][col], solution[r][col]);
                    }
                }
            }
            // Giving up is accepted only without symmetry, and then the solver must be left stuck;
            // the checks further down need a puzzle that can be finished.
            if (failed == 1) {
                EXPECT_EQ(c.symmetry, '0');
                EXPECT_EQ(solver.solve_status, SolveStatus::kStuck);
                continue;
            }
            EXPECT_EQ(solver.solve_status, SolveStatus::kProgressing);
            if (c.symmetry != '0' && c.minimize == '2') {
                EXPECT_TRUE(blank_pattern_symmetric(c.symmetry)) << c.symmetry << " " << seed;
            }
            solve_puzzle(solver);
            EXPECT_EQ(solver.board.placed_count, 81) << "clue removal kept an unsolvable puzzle";
        }
    }
}

TEST(RemoveGroup, ARemovalTheSolverCannotFinishIsUndone) {
    // After a mirror removal every group still holding clues failed once;
    // with fewer clues elsewhere it still fails, and must be put back.
    new_attempt(1, '1', '2', 4242);
    remove_clues(generator, static_cast<Symmetry>('1'));
    int before[10][10];
    std::memcpy(before, solver.board.puzzle_grid, sizeof before);
    const int count = solver.board.clue_count;
    int undone = 0;
    // Rows and columns 1 to 5 hold one cell of each mirror group: 16 groups of four, 8 of two and
    // the centre make 64 + 16 + 1 = 81 cells.
    for (int a = 1; a <= 5; ++a) {
        for (int b = 1; b <= 5; ++b) {
            if (solver.board.puzzle_grid[a][b] == 0) continue;
            remove_group(generator, static_cast<Symmetry>('1'), a, b);
            EXPECT_EQ(std::memcmp(before, solver.board.puzzle_grid, sizeof before), 0) << a << "," << b;
            EXPECT_EQ(solver.board.clue_count, count);
            EXPECT_EQ(solver.solve_status, SolveStatus::kProgressing);
            ++undone;
        }
    }
    // Without this the test would pass even if the loop had skipped each group as already blank.
    EXPECT_GT(undone, 0);
}

// Each case lists four cells, repeating some where the group is smaller: (5,2) lies on the middle
// row, so its only partner is (5,8), and the centre is its own group.
TEST(RemoveGroup, MirrorAndRotationGroupsNameTheirCells) {
    struct Case {
        char symmetry;
        int a, b;
        int blanked;
        int cells[4][2];
    };
    const Case cases[] = {
        {'1', 5, 2, 2, {{5, 2}, {5, 8}, {5, 2}, {5, 8}}},
        {'1', 2, 3, 4, {{2, 3}, {8, 3}, {2, 7}, {8, 7}}},
        {'2', 2, 3, 4, {{2, 3}, {7, 2}, {3, 8}, {8, 7}}},
        {'2', 5, 5, 1, {{5, 5}, {5, 5}, {5, 5}, {5, 5}}},
    };
    for (const Case& c : cases) {
        new_attempt(1, c.symmetry, '2', 99);
        remove_group(generator, static_cast<Symmetry>(c.symmetry), c.a, c.b);  // a full grid minus a few cells always solves
        // A repeated cell must be counted once: the centre leaves 80 clues, not 77.
        EXPECT_EQ(solver.board.clue_count, 81 - c.blanked);
        for (const auto& cell : c.cells) {
            EXPECT_EQ(solver.board.puzzle_grid[cell[0]][cell[1]], 0) << c.symmetry << " " << cell[0] << "," << cell[1];
            EXPECT_EQ(solver.board.work_grid[cell[0]][cell[1]], 0);
        }
    }
}

TEST(ClearClue, BlanksOnceAndMasksOnlyInSymmetricModes) {
    test::reset_state();
    solver.board.puzzle_grid[3][4] = 7;
    solver.board.clue_count = 1;
    solver.board.work_grid[3][4] = 1;
    generator.settings.symmetry_mode = static_cast<Symmetry>('0');
    clear_clue(generator, 3, 4);
    // The second call meets a blank cell and must leave the count at 0 instead of taking it to -1.
    clear_clue(generator, 3, 4);
    EXPECT_EQ(solver.board.clue_count, 0);
    EXPECT_EQ(solver.board.work_grid[3][4], 1);
    // The digit is put back because clearing a blank cell would not show whether the mode changes
    // work_grid.
    solver.board.puzzle_grid[3][4] = 7;
    generator.settings.symmetry_mode = static_cast<Symmetry>('2');
    clear_clue(generator, 3, 4);
    EXPECT_EQ(solver.board.work_grid[3][4], 0);
}

}  // namespace
}  // namespace kz
