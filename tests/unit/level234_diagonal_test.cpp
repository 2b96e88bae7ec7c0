// The ladder's diagonal-only level-2 rows (pair eliminations through the long
// diagonals, the XY-wing on a diagonal) run only for the diagonal types.
// Their scans' own cases are lines of tests/data/technique_cases.txt, run by
// technique_cases_test.cpp.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generate/generator.h"
#include "solver/dispatcher.h"
#include "support/fixtures.h"

namespace kz {
namespace {

using test::set_cell;

struct CellDigits {
    int r, c;
    const char* digits;
};

// Each fixture leaves one diagonal-only scan of these families as the only
// scan with something to remove: the pattern's digits are taken out of the
// other cells of its diagonal (and its line) so that no subset or locked
// pattern forms there.
TEST(DiagonalOnlyScans, RunOnlyForTheDiagonalTypes) {
    const struct {
        const char* scan;
        std::vector<CellDigits> cells;
        int clear_main;    // 1: the main-diagonal cells hold only `keep`
        int clear_anti;    // 1: the same on the anti-diagonal
        int clear_row;     // nonzero: the same on that row
        const char* keep;  // every digit but the pattern's
        std::vector<std::string> removed;
    } cases[] = {
        {"diagonal_pair_cross", {{2, 2, "38"}, {7, 7, "38"}}, 1, 0, 0, "1245679", {"2,7:3", "7,2:3", "2,7:8", "7,2:8"}},
        {"diagonal_pair_line", {{3, 3, "16"}, {3, 8, "16"}}, 0, 0, 3, "2345789", {"8,8:1", "8,8:6"}},
        {"xy_wing_main_diagonal", {{1, 1, "27"}, {4, 4, "29"}, {8, 8, "79"}}, 1, 0, 0, "134568",
         {"1,4:2", "4,1:2", "1,8:7", "8,1:7", "4,8:9", "8,4:9"}},
        {"xy_wing_anti_diagonal", {{2, 8, "35"}, {5, 5, "36"}, {9, 1, "56"}}, 0, 1, 0, "124789",
         {"2,5:3", "5,8:3", "2,1:5", "9,8:5", "5,1:6", "9,5:6"}},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.scan);
        test::reset_state();
        solver.puzzle_type = PuzzleType::kDiagonalTechnique;
        test::fill_tables("123456789");
        for (int p = 1; p <= 9; ++p) {
            if (tc.clear_main) set_cell(p, p, tc.keep);
            if (tc.clear_anti) set_cell(p, 10 - p, tc.keep);
            if (tc.clear_row) set_cell(tc.clear_row, p, tc.keep);
        }
        for (const auto& cell : tc.cells) set_cell(cell.r, cell.c, cell.digits);

        solver.board.diagonal = false;
        {
            test::TraceScope trace;
            EXPECT_EQ(apply_techniques(solver), 0);
            EXPECT_TRUE(trace.removed().empty());
        }
        solver.board.diagonal = true;
        test::TraceScope trace;
        EXPECT_EQ(apply_techniques(solver), 2);
        EXPECT_EQ(trace.removed(), tc.removed);
    }
}

}  // namespace
}  // namespace kz
