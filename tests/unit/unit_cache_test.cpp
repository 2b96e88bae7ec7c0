// The unit cache changes no result: every puzzle of the benchmark file
// (puzzles the generator made at each switch, the hardest ones among them)
// solved with the cache and again without it leaves the same candidate
// tables, grids, grading values, hints and explained path, as an ordinary
// and as a diagonal puzzle.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "grade/grade.h"
#include "solver/dispatcher.h"
#include "support/fixtures.h"

namespace kz {
namespace {

std::vector<std::string> benchmark_puzzles() {
    std::ifstream in(KZ_TECHNIQUE_PUZZLES);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (line.size() == 81) lines.push_back(line);
    }
    return lines;
}

// Everything a solve leaves that a caller reads, as text.
std::string solve_outcome(const std::string& puzzle, bool diagonal, bool use_cache) {
    test::reset_state();
    solver.cache.unused = !use_cache;
    test::load_grid(puzzle.c_str());
    static SolvePathLog log;
    GradeResult result{};
    grade_puzzle(solver, diagonal, true, log, result);
    solver.cache.unused = false;

    std::string out;
    char line[kLineCapacity];
    format_grade_line(1, result, line, sizeof line);
    out += line;
    for (int i = 0; i < log.step_count; ++i) {
        format_path_step(log, i, line, sizeof line);
        out += line;
    }
    format_path_end(log, result, line, sizeof line);
    out += line;
    const Board& b = solver.board;
    out += test::grid_text(b.solution_grid) + test::grid_text(b.work_grid) + '\n';
    for (int s = 0; s < kSlots; ++s) out += std::to_string(b.cand_mask[s]) + ':' + std::to_string(b.cand_count[s]) + ' ';
    out += '\n';
    for (const int v : {b.placed_count, static_cast<int>(solver.solve_status), solver.last_level, solver.max_level,
                        solver.technique_rounds, static_cast<int>(solver.trial_result), solver.rounds_when_solved,
                        static_cast<int>(solver.trial_result_when_solved)}) {
        out += std::to_string(v) + ' ';
    }
    for (int i = 0; i < kHintListSize; ++i) out += std::to_string(solver.hint_codes[i]) + ',' + std::to_string(solver.hint_cells[i]) + ' ';
    for (int i = 0; i < kMoveLogSize; ++i) out += std::to_string(solver.move_log[i]) + ' ';
    return out;
}

TEST(UnitCache, SolvesWithAndWithoutItLeaveTheSameResults) {
    const std::vector<std::string> puzzles = benchmark_puzzles();
    ASSERT_GE(puzzles.size(), 900u);
    int technique_solves = 0;
    for (const std::string& puzzle : puzzles) {
        for (const bool diagonal : {false, true}) {
            const std::string with = solve_outcome(puzzle, diagonal, true);
            technique_solves += solver.max_level > 0;
            const std::string without = solve_outcome(puzzle, diagonal, false);
            ASSERT_EQ(with, without) << puzzle << (diagonal ? " as a diagonal puzzle" : "");
        }
    }
    // The file holds puzzles of every level: most solves walk the ladder.
    EXPECT_GT(technique_solves, 500);
}

// The cache's memories are what a solve passes over: without them the same
// solve tries more searches.  A walk of the ladder that found nothing, run
// again on the same tables, finds nothing and leaves them untouched.
TEST(UnitCache, AWalkThatFoundNothingFindsNothingAgain) {
    test::reset_state();
    test::load_grid("000000010400000000020000000000050407008000300001090000300400200050100000000806000");
    solver.puzzle_type = PuzzleType::kOrdinaryGuess;
    test::init_tables();
    forget_earlier_walks(solver.cache);
    // Walk until the ladder is stuck, then walk once more.
    int level = 0;
    for (int i = 0; i < 200 && (level = apply_techniques(solver)) > 0; ++i) {
    }
    ASSERT_EQ(level, 0);
    std::uint16_t mask[kSlots];
    std::memcpy(mask, solver.board.cand_mask, sizeof mask);
    EXPECT_EQ(apply_techniques(solver), 0);
    EXPECT_EQ(std::memcmp(mask, solver.board.cand_mask, sizeof mask), 0);
    for (const std::uint32_t bits : solver.cache.memo.nothing) EXPECT_NE(bits, 0u);
}

}  // namespace
}  // namespace kz
