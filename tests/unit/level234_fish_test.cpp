// Fish scans: X-wing, swordfish (pair and triple shapes) and jellyfish, by
// rows and by columns.  Fixtures give every cell all digits but the fish
// digit and then place that digit where the case needs it, so the recorded
// eliminations show both the cells processed and their order.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "level234_fixtures.h"
#include "techniques/techniques.h"

namespace kz {
namespace {

using l234::Trace;
using l234::freeze;
using l234::in_col;
using l234::in_row;
using l234::run;

// ---------------------------------------------------------------- X-wing

// Digit 4 only at columns 3 and 7 in rows 2 and 6.
void x_wing_rows_2_and_6() {
    l234::fish_tables(4);
    in_row(4, 2, {3, 7});
    in_row(4, 6, {3, 7});
}

TEST(XWingRow, ClearsBothColumnsRowByRowOutsideThePattern) {
    x_wing_rows_2_and_6();
    in_row(4, 1, {3});
    in_row(4, 5, {1, 3, 7});
    in_row(4, 9, {7});
    const auto out = run(x_wing_row);
    EXPECT_EQ(out.level, 2);
    EXPECT_EQ(out.removed, (Trace{"1,3:4", "5,3:4", "5,7:4", "9,7:4"}));
    EXPECT_TRUE(test::counts_consistent());
}

TEST(XWingRow, PartnerNeedsExactlyTheSameTwoPositions) {
    const struct {
        const char* name;
        std::vector<int> partner;
    } cases[] = {
        {"three positions", {3, 7, 9}},
        {"one position", {3}},
        {"other second column", {3, 8}},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.name);
        l234::fish_tables(4);
        in_row(4, 2, {3, 7});
        in_row(4, 6, tc.partner);
        in_row(4, 1, {3});
        in_row(4, 9, {7});
        const auto out = run(x_wing_row);
        EXPECT_EQ(out.level, 0);
        EXPECT_TRUE(out.removed.empty());
    }
}

TEST(XWingRow, LastTwoRowsFormAPatternFromRowEight) {
    l234::fish_tables(4);
    in_row(4, 8, {2, 5});
    in_row(4, 9, {2, 5});
    in_row(4, 1, {2});
    const auto out = run(x_wing_row);
    EXPECT_EQ(out.level, 2);
    EXPECT_EQ(out.removed, (Trace{"1,2:4"}));
}

TEST(XWingRow, OnlyTheBaseRowIsTestedAgainstItsSummaryCount) {
    const struct {
        int row;
        const char* summary;
        int level;
    } cases[] = {
        {2, "4", 0},   // base row with one empty cell: skipped unseen
        {2, "45", 2},  // two open digits are enough
        {6, "4", 2},   // the partner row is not tested
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(testing::Message() << "row " << tc.row << " summary " << tc.summary);
        x_wing_rows_2_and_6();
        in_row(4, 1, {3});
        test::set_summary(tc.row, 0, tc.summary);
        EXPECT_EQ(run(x_wing_row).level, tc.level);
    }
}

TEST(XWingRow, PatternThatRemovesNothingMovesOnToTheNextDigit) {
    test::reset_state();
    test::fill_tables("1236789");  // neither 4 nor 5 anywhere yet
    in_row(4, 2, {3, 7});
    in_row(4, 6, {3, 7});  // a digit-4 X-wing with nothing to remove
    in_row(5, 2, {1, 9});
    in_row(5, 4, {1, 9});
    in_row(5, 7, {1, 2, 3});
    const auto out = run(x_wing_row);
    EXPECT_EQ(out.level, 2);
    EXPECT_EQ(out.removed, (Trace{"7,1:5"}));

    l234::drop_digit(5, 7, 1);  // now neither X-wing removes anything
    EXPECT_EQ(run(x_wing_row).level, 0);
}

TEST(XWingColumn, IsTheTransposedScan) {
    l234::fish_tables(9);
    in_col(9, 2, {1, 5});
    in_col(9, 8, {1, 5});
    in_col(9, 4, {1, 5, 6});
    in_col(9, 9, {5});
    const auto out = run(x_wing_column);
    EXPECT_EQ(out.level, 2);
    EXPECT_EQ(out.removed, (Trace{"1,4:9", "5,4:9", "5,9:9"}));
}

// ------------------------------------------------------------- Swordfish

// Digit 6 at the listed positions of the listed rows.
struct RowPositions {
    int row;
    std::vector<int> cols;
};
void place_rows(const std::vector<RowPositions>& rows) {
    l234::fish_tables(6);
    for (const auto& r : rows) in_row(6, r.row, r.cols);
}

TEST(SwordfishRow, ClearsFirstRowsPairThenTheThirdColumn) {
    // Row 1 holds {5, 9}; column 2 is the one it lacks, so each row is cleared
    // at 5, 9, then 2.
    place_rows({{1, {5, 9}}, {4, {2, 5}}, {8, {2, 9}}, {3, {1, 2, 5, 9}}, {7, {5}}});
    const auto out = run(swordfish_row);
    EXPECT_EQ(out.level, 4);
    EXPECT_EQ(out.removed, (Trace{"3,5:6", "3,9:6", "3,2:6", "7,5:6"}));
    EXPECT_TRUE(test::counts_consistent());
}

TEST(SwordfishRow, ShapesAcceptedByThePairAndTripleScans) {
    const struct {
        const char* name;
        std::vector<RowPositions> rows;
        int pair_level;
        int triple_level;
    } cases[] = {
        {"three different pairs", {{1, {2, 5}}, {4, {5, 9}}, {8, {2, 9}}}, 4, 0},
        {"two equal pairs", {{1, {2, 5}}, {4, {2, 5}}, {8, {5, 9}}}, 0, 0},
        {"rows 7 to 9", {{7, {2, 5}}, {8, {5, 9}}, {9, {2, 9}}}, 4, 0},
        {"base row with three positions", {{1, {2, 5, 9}}, {4, {2, 9}}, {8, {5, 9}}}, 0, 4},
        {"all three rows with the same three", {{2, {2, 5, 9}}, {4, {2, 5, 9}}, {6, {2, 5, 9}}}, 0, 4},
        {"second row outside the base columns", {{1, {2, 5, 9}}, {4, {2, 5, 7}}, {8, {5, 9}}}, 0, 0},
        {"second row with one position", {{1, {2, 5, 9}}, {4, {5}}, {8, {5, 9}}}, 0, 0},
        {"four positions never take part", {{1, {2, 5, 9}}, {4, {2, 5, 7, 9}}, {8, {5, 9}}}, 0, 0},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.name);
        place_rows(tc.rows);
        in_row(6, 3, {1, 2, 5, 9});  // four positions: a target row only
        EXPECT_EQ(run(swordfish_row).level, tc.pair_level);
        EXPECT_EQ(run(swordfish_row_triple).level, tc.triple_level);
    }
}

TEST(SwordfishRowTriple, SecondRowMayLieAboveTheBaseRow) {
    place_rows({{3, {1, 4, 7}}, {6, {1, 4, 7}}, {2, {4, 7}}, {1, {1, 2, 4, 7}}, {9, {7}}});
    const auto out = run(swordfish_row_triple);
    EXPECT_EQ(out.level, 4);
    EXPECT_EQ(out.removed, (Trace{"1,1:6", "1,4:6", "1,7:6", "9,7:6"}));
}

TEST(Swordfish, OnlyTheBaseLineIsTestedAgainstItsSummaryCount) {
    const struct {
        int (*scan)(Board&, UnitCache&);
        std::vector<RowPositions> rows;
        int row;
        const char* summary;
        int level;
    } cases[] = {
        {swordfish_row, {{1, {2, 5}}, {4, {5, 9}}, {8, {2, 9}}}, 1, "6", 0},
        {swordfish_row, {{1, {2, 5}}, {4, {5, 9}}, {8, {2, 9}}}, 1, "67", 4},
        {swordfish_row, {{1, {2, 5}}, {4, {5, 9}}, {8, {2, 9}}}, 8, "6", 4},
        {swordfish_row_triple, {{1, {2, 5, 9}}, {4, {2, 9}}, {8, {5, 9}}}, 1, "67", 0},
        {swordfish_row_triple, {{1, {2, 5, 9}}, {4, {2, 9}}, {8, {5, 9}}}, 1, "678", 4},
        {swordfish_row_triple, {{1, {2, 5, 9}}, {4, {2, 9}}, {8, {5, 9}}}, 4, "6", 4},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(testing::Message() << "row " << tc.row << " summary " << tc.summary);
        place_rows(tc.rows);
        in_row(6, 3, {1, 2, 5, 9});
        test::set_summary(tc.row, 0, tc.summary);
        EXPECT_EQ(run(tc.scan).level, tc.level);
    }
}

TEST(Swordfish, ColumnScansAreTheTransposes) {
    const struct {
        int (*scan)(Board&, UnitCache&);
        std::vector<RowPositions> cols;  // column, rows
        Trace removed;
    } cases[] = {
        {swordfish_column, {{1, {5, 9}}, {4, {2, 5}}, {8, {2, 9}}, {3, {1, 2, 5, 9}}, {7, {5}}},
         {"5,3:6", "9,3:6", "2,3:6", "5,7:6"}},
        {swordfish_column_triple, {{1, {2, 5, 9}}, {4, {2, 9}}, {8, {5, 9}}, {3, {1, 2, 5, 9}}, {7, {5}}},
         {"2,3:6", "5,3:6", "9,3:6", "5,7:6"}},
    };
    for (const auto& tc : cases) {
        l234::fish_tables(6);
        for (const auto& c : tc.cols) in_col(6, c.row, c.cols);
        const auto out = run(tc.scan);
        EXPECT_EQ(out.level, 4);
        EXPECT_EQ(out.removed, tc.removed);
    }
}

// After a pattern that removed nothing, the X-wing drops the base line's
// digit at once, while both swordfish scans finish the third lines of the
// same first two lines and only then drop the digit.  With consistent tables
// a second pattern on the same lines would always have been emptied by the
// first, so these fixtures freeze the cells that must survive.
TEST(FishReturnPoints, PatternThatRemovesNothing) {
    const struct {
        const char* name;
        int (*scan)(Board&, UnitCache&);
        std::vector<RowPositions> rows;
        int frozen_row;
        int level;
        Trace removed;
    } cases[] = {
        // Rows 2/6 remove nothing; rows 2/8 are not tried; rows 6/8 are.
        {"x-wing: no further partner", x_wing_row, {{2, {3, 7}}, {6, {3, 7}}, {8, {3, 7}}}, 8, 2,
         {"2,3:6", "2,7:6"}},
        // Rows 1/4/6 remove nothing; rows 1/4/8 are still tried.
        {"swordfish: later third row", swordfish_row, {{1, {2, 5}}, {4, {5, 9}}, {6, {2, 9}}, {8, {2, 9}}}, 8, 4,
         {"6,2:6", "6,9:6"}},
        // Rows 1/4/6 remove nothing, row 8 completes nothing with 1/4; rows 1/6/8 are not tried.
        {"swordfish: no further second row", swordfish_row, {{1, {2, 5}}, {4, {5, 9}}, {6, {2, 9}}, {8, {5, 9}}}, 8, 0,
         {}},
        {"triple: later third row", swordfish_row_triple, {{1, {2, 5, 9}}, {4, {2, 5}}, {6, {5, 9}}, {8, {2, 9}}}, 8, 4,
         {"6,5:6", "6,9:6"}},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.name);
        place_rows(tc.rows);
        for (int c = 1; c <= 9; ++c) freeze(tc.frozen_row, c);
        const auto out = run(tc.scan);
        EXPECT_EQ(out.level, tc.level);
        EXPECT_EQ(out.removed, tc.removed);
    }
    // Triple: rows 1/4/6 and 1/4/8 both remove nothing; rows 1/6/8 are not tried.
    place_rows({{1, {2, 5, 9}}, {4, {2, 5}}, {6, {5, 9}}, {8, {2, 9}}});
    for (int c = 1; c <= 9; ++c) {
        freeze(6, c);
        freeze(8, c);
    }
    const auto out = run(swordfish_row_triple);
    EXPECT_EQ(out.level, 0);
    EXPECT_TRUE(out.removed.empty());
}

// ------------------------------------------------------------- Jellyfish

// Digit 2 in row 1 at columns 1, 4; row 3 at 4, 6, 9; row 6 at 1, 9; row 8
// at 6, 9: the union 1, 4, 6, 9.
void jellyfish_rows() {
    l234::fish_tables(2);
    in_row(2, 1, {1, 4});
    in_row(2, 3, {4, 6, 9});
    in_row(2, 6, {1, 9});
    in_row(2, 8, {6, 9});
}

TEST(JellyfishRow, ClearsTheUnionColumnsOfEveryOtherRow) {
    jellyfish_rows();
    in_row(2, 2, {1, 2, 3, 4, 5});  // five positions: never qualifies
    in_row(2, 5, {6});              // one position: never qualifies
    in_row(2, 9, {9});
    const auto out = run(jellyfish_row);
    EXPECT_EQ(out.level, 4);
    EXPECT_EQ(out.removed, (Trace{"2,1:2", "2,4:2", "5,6:2", "9,9:2"}));
    EXPECT_TRUE(test::counts_consistent());
}

TEST(JellyfishRow, ClearsEachRowInTheOrderTheColumnsWereFirstMet) {
    l234::fish_tables(2);
    in_row(2, 1, {6, 9});
    in_row(2, 3, {1, 6});
    in_row(2, 5, {4, 9});
    in_row(2, 7, {1, 4});
    in_row(2, 2, {1, 2, 4, 6, 9});
    const auto out = run(jellyfish_row);
    EXPECT_EQ(out.level, 4);
    EXPECT_EQ(out.removed, (Trace{"2,6:2", "2,9:2", "2,1:2", "2,4:2"}));
}

TEST(JellyfishRow, TakesTheFirstFourColumnCombinationInListOrder) {
    const struct {
        const char* name;
        std::vector<RowPositions> rows;
        Trace removed;
    } cases[] = {
        // Qualifying rows 1, 3, 4, 6, 8: the four combinations with row 1
        // reach five columns; rows 3, 4, 6 and 8 are the jellyfish.
        {"combinations with five columns are passed over",
         {{1, {2, 5}}, {3, {1, 4}}, {4, {4, 6, 9}}, {6, {1, 9}}, {8, {6, 9}}, {7, {4}}},
         {"7,4:2"}},
        // List indexes (1, 2, 3, 6) over columns 1, 7, 2, 3 come before
        // (2, 3, 4, 5) over columns 1, 2, 3, 9.
        {"lexicographic order of list indexes",
         {{1, {1, 7}}, {2, {1, 2}}, {3, {2, 3}}, {4, {3, 9}}, {5, {1, 9}}, {6, {2, 7}}},
         {"4,3:2", "5,1:2"}},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.name);
        l234::fish_tables(2);
        for (const auto& r : tc.rows) in_row(2, r.row, r.cols);
        const auto out = run(jellyfish_row);
        EXPECT_EQ(out.level, 4);
        EXPECT_EQ(out.removed, tc.removed);
    }
}

TEST(JellyfishRow, JellyfishThatRemovesNothingEndsTheDigit) {
    // Digit 2: rows 1-4 over columns 1-4 come first and remove nothing; rows
    // 1, 5, 6, 7 over columns 1, 2, 5, 6 would remove (2,2), (3,1), (4,1) but
    // are never tried.  Digit 3 then finds the jellyfish of the first test.
    test::reset_state();
    test::fill_tables("1456789");
    in_row(2, 1, {1, 2});
    in_row(2, 2, {2, 3});
    in_row(2, 3, {1, 3});
    in_row(2, 4, {1, 4});
    for (int r : {5, 6, 7}) in_row(2, r, {5, 6});
    in_row(3, 1, {1, 4});
    in_row(3, 3, {4, 6, 9});
    in_row(3, 6, {1, 9});
    in_row(3, 8, {6, 9});
    in_row(3, 5, {6});
    const auto out = run(jellyfish_row);
    EXPECT_EQ(out.level, 4);
    EXPECT_EQ(out.removed, (Trace{"5,6:3"}));
}

TEST(JellyfishRow, FewerThanFourQualifyingRowsSkipTheDigit) {
    const struct {
        const char* name;
        std::function<void()> change;
        int level;
    } cases[] = {
        {"as built", [] {}, 4},
        {"row with five positions, four in the union", [] { in_row(2, 3, {1, 2}); }, 0},
        {"row with one position", [] { l234::drop_digit(2, 8, 6); }, 0},
        {"row whose summary no longer lists the digit", [] { test::set_summary(3, 0, "13456789"); }, 0},
        // The main-diagonal summary plays no part, whatever the type.
        {"digit placed on the main diagonal",
         [] {
             solver.puzzle_type = static_cast<PuzzleType>(5);
             test::set_summary(0, 0, "13456789");
         },
         4},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.name);
        jellyfish_rows();
        in_row(2, 5, {6});
        tc.change();
        const auto out = run(jellyfish_row);
        EXPECT_EQ(out.level, tc.level);
        EXPECT_EQ(out.removed, tc.level > 0 ? Trace{"5,6:2"} : Trace{});
    }
}

TEST(JellyfishColumn, IsTheTransposedScan) {
    l234::fish_tables(2);
    in_col(2, 1, {1, 4});
    in_col(2, 3, {4, 6, 9});
    in_col(2, 6, {1, 9});
    in_col(2, 8, {6, 9});
    in_col(2, 2, {1});
    in_col(2, 5, {6});
    const auto out = run(jellyfish_column);
    EXPECT_EQ(out.level, 4);
    EXPECT_EQ(out.removed, (Trace{"1,2:2", "6,5:2"}));
}

}  // namespace
}  // namespace kz
