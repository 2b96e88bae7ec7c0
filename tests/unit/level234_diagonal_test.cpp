// Diagonal-only level-2 scans: pair eliminations through the long diagonals
// and the XY-wing on a diagonal, plus the ladder's handling of them by
// puzzle type.  Fixtures start from tables in which every cell holds all
// nine digits.
#include <gtest/gtest.h>

#include <vector>

#include "level234_fixtures.h"
#include "solver/dispatcher.h"
#include "techniques/techniques.h"

namespace kz {
namespace {

using l234::CellDigits;
using l234::Trace;
using l234::full_tables;
using l234::run;
using test::set_cell;

struct ScanCase {
    const char* name;
    int (*scan)(Board&, UnitCache&);
    std::vector<CellDigits> cells;
    Trace removed;  // empty: the scan returns 0
};

void expect_cases(const std::vector<ScanCase>& cases) {
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.name);
        full_tables(tc.cells, kTypeDiagonalTechnique);
        const auto out = run(tc.scan);
        EXPECT_EQ(out.level, tc.removed.empty() ? 0 : 2);
        EXPECT_EQ(out.removed, tc.removed);
        EXPECT_TRUE(test::counts_consistent());
    }
}

// ------------------------------------------------------ Diagonal pairs

TEST(DiagonalPairCross, RemovesXFromBothCrossCellsThenY) {
    expect_cases({
        {"pair on the main diagonal", diagonal_pair_cross, {{2, 2, "38"}, {7, 7, "38"}},
         {"2,7:3", "7,2:3", "2,7:8", "7,2:8"}},
        {"cross cells already without the pair", diagonal_pair_cross,
         {{2, 2, "38"}, {7, 7, "38"}, {2, 7, "1"}, {7, 2, "1"}}, {}},
        {"partner with three candidates", diagonal_pair_cross, {{2, 2, "38"}, {7, 7, "389"}}, {}},
        {"partner with another pair", diagonal_pair_cross, {{2, 2, "38"}, {7, 7, "39"}}, {}},
        {"first cell with three candidates", diagonal_pair_cross, {{2, 2, "389"}, {7, 7, "38"}}, {}},
        {"pair on the anti-diagonal is not covered", diagonal_pair_cross, {{2, 8, "38"}, {8, 2, "38"}}, {}},
    });
}

TEST(DiagonalPairLine, TargetIsTheDiagonalCellOfThePartnersLine) {
    expect_cases({
        {"main diagonal, row partner", diagonal_pair_line, {{3, 3, "16"}, {3, 8, "16"}}, {"8,8:1", "8,8:6"}},
        {"main diagonal, column partner", diagonal_pair_line, {{3, 3, "16"}, {7, 3, "16"}}, {"7,7:1", "7,7:6"}},
        // On the main diagonal the row and column partner of each s are tested together.
        {"main diagonal, partners by ascending s", diagonal_pair_line, {{3, 3, "16"}, {3, 8, "16"}, {1, 3, "16"}},
         {"1,1:1", "1,1:6"}},
        {"anti-diagonal, row partner", diagonal_pair_line, {{4, 6, "29"}, {4, 1, "29"}}, {"9,1:2", "9,1:9"}},
        {"anti-diagonal, column partner", diagonal_pair_line, {{4, 6, "29"}, {7, 6, "29"}}, {"7,3:2", "7,3:9"}},
        // Row partners of (4, 6) are all tried before its column partners.
        {"anti-diagonal loops one after the other", diagonal_pair_line,
         {{4, 6, "29"}, {4, 8, "29"}, {1, 6, "29"}}, {"2,8:2", "2,8:9"}},
        // The centre starts both parts: the main-diagonal part first.
        {"centre, main-diagonal part", diagonal_pair_line, {{5, 5, "29"}, {5, 2, "29"}}, {"2,2:2", "2,2:9"}},
        {"centre, anti-diagonal part", diagonal_pair_line, {{5, 5, "29"}, {5, 2, "29"}, {2, 2, "1"}},
         {"8,2:2", "8,2:9"}},
        {"partner with three candidates", diagonal_pair_line, {{3, 3, "16"}, {3, 8, "169"}}, {}},
        {"partner with another pair", diagonal_pair_line, {{3, 3, "16"}, {3, 8, "17"}}, {}},
        {"two anti-diagonal cells", diagonal_pair_line, {{2, 8, "38"}, {8, 2, "38"}}, {}},
    });
}

// --------------------------------------------------- Diagonal XY-wing

TEST(DiagonalXyWing, RemovesAThenBThenCFromTheirCrossCells) {
    expect_cases({
        {"main, S shares a", xy_wing_main_diagonal, {{1, 1, "27"}, {4, 4, "29"}, {6, 6, "79"}},
         {"1,4:2", "4,1:2", "1,6:7", "6,1:7", "4,6:9", "6,4:9"}},
        {"main, S shares b", xy_wing_main_diagonal, {{1, 1, "27"}, {4, 4, "79"}, {6, 6, "29"}},
         {"1,6:2", "6,1:2", "1,4:7", "4,1:7", "4,6:9", "6,4:9"}},
        {"anti", xy_wing_anti_diagonal, {{2, 8, "35"}, {5, 5, "36"}, {9, 1, "56"}},
         {"2,5:3", "5,8:3", "2,1:5", "9,8:5", "5,1:6", "9,5:6"}},
        // All six calls are made before the scan looks at the count.
        {"only the last cross cell holds its digit", xy_wing_main_diagonal,
         {{1, 1, "27"}, {4, 4, "29"}, {6, 6, "79"}, {1, 4, "1"}, {4, 1, "1"}, {1, 6, "1"}, {6, 1, "1"}, {4, 6, "1"}},
         {"6,4:9"}},
        {"no cross cell holds its digit", xy_wing_main_diagonal,
         {{1, 1, "27"}, {4, 4, "29"}, {6, 6, "79"}, {1, 4, "1"}, {4, 1, "1"}, {1, 6, "1"}, {6, 1, "1"}, {4, 6, "1"},
          {6, 4, "1"}},
         {}},
        {"two equal pairs", xy_wing_main_diagonal, {{1, 1, "27"}, {4, 4, "27"}, {6, 6, "29"}}, {}},
        {"other diagonal", xy_wing_anti_diagonal, {{1, 1, "27"}, {4, 4, "29"}, {6, 6, "79"}}, {}},
    });
}

// ------------------------------------------------------------ Ladder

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
        Trace removed;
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
        full_tables({}, kTypeDiagonalTechnique);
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
