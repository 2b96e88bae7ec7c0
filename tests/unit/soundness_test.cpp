// A property of the whole technique ladder: starting from a puzzle and a
// solution of it, no technique pass ever removes a cell's solution digit.
// The puzzles are the program's own attempts for every technique switch,
// thinned further at random so that the scans meet rich candidate tables.
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>
#include <string>

#include "generate/clue_removal.h"
#include "generate/solution_grid.h"
#include "commands/console_texts.h"
#include "generate/generator.h"
#include "generate/attempt_loop.h"
#include "core/random.h"
#include "board/candidates.h"
#include "solver/dispatcher.h"
#include "solver/solve_loop.h"
#include "support/fixtures.h"

namespace kz {
namespace {

// The first open cell that no longer lists its solution digit, or "".
std::string lost_solution_digit() {
    for (int r = 1; r <= 9; ++r) {
        for (int c = 1; c <= 9; ++c) {
            if (solver.board.cand_count[slot_at(r, c)] > 0 && !holds(solver.board, r, c, solver.board.solution_grid[r][c])) {
                char text[32];
                std::snprintf(text, sizeof text, "(%d,%d) lost %d", r, c, solver.board.solution_grid[r][c]);
                return text;
            }
        }
    }
    return "";
}

// Singles and technique passes as the solve loop runs them, checking the
// tables after every technique pass.  Returns the technique passes made.
int solve_checking(const char* what, int (&levels)[5]) {
    test::init_tables();
    int technique_passes = 0;
    for (int pass = 0; pass < 300 && solver.board.placed_count < 81; ++pass) {
        if (find_single(solver) != 0) continue;
        solver.solve_status = SolveStatus::kProgressing;
        const int level = apply_techniques(solver);
        if (level == 0) break;
        ++technique_passes;
        ++levels[level];
        const std::string lost = lost_solution_digit();
        EXPECT_EQ(lost, "") << what << " after a level-" << level << " pass";
        if (!lost.empty()) return technique_passes;
    }
    return technique_passes;
}

// A batch of attempts: the switches, how many attempts each, and how many
// random cells are blanked on top of the clue removal.  The easy batch feeds
// levels 1 and 2; the hard levels' patterns are rare, so the hard switches
// are drawn many more times and thinned further.
struct Batch {
    std::vector<const char*> switches;
    std::uint32_t attempts;
    int extra_blanks;
};

TEST(TechniqueSoundness, NoPassRemovesASolutionDigit) {
    const Batch batches[] = {
        {{"/12", "/1233", "/13", "/14", "/15", "/16", "/22", "/2233", "/23", "/24", "/25", "/26"}, 40, 12},
        {{"/14", "/15", "/24", "/25"}, 2000, 8},
    };
    int levels[5] = {0};
    int passes = 0;
    for (const Batch& batch : batches) {
        for (const char* sw : batch.switches) {
            for (std::uint32_t seed = 1; seed <= batch.attempts; ++seed) {
                test::reset_state();
                start_puzzle(generator, test::parsed_switch(sw), static_cast<int>(seed * 104729u));
                pick_seed_grid(generator);
                shuffle_grid(generator, solver.puzzle_type);
                remove_clues(generator, generator.settings.symmetry_mode);
                // Thin further so that the ladder has to work hard.
                for (int extra = 0; extra < batch.extra_blanks; ++extra) solver.board.puzzle_grid[generator.random.draw(9) + 1][generator.random.draw(9) + 1] = 0;
                const std::string what = std::string(sw) + " seed " + std::to_string(seed);
                passes += solve_checking(what.c_str(), levels);
                if (HasFailure()) return;
            }
        }
    }
    std::printf("technique passes checked: %d (level 1: %d, 2: %d, 3: %d, 4: %d)\n", passes, levels[1], levels[2],
                levels[3], levels[4]);
    // The property says something about a level only if its scans fired.
    const int at_least[5] = {0, 2000, 200, 50, 20};
    for (int level = 1; level <= 4; ++level) EXPECT_GE(levels[level], at_least[level]) << "level " << level;
}

}  // namespace
}  // namespace kz
