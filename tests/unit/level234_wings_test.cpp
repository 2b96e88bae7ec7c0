// Wing scans: XY-wing (line and box forms), XYZ-wing and WXYZ-wing.
// Fixtures start from tables in which every cell holds all nine digits, so
// only the cells a case sets can act as pivot or wing, and every cell of an
// elimination set still holds the digit unless the case removes it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "level234_fixtures.h"
#include "techniques/techniques.h"

namespace kz {
namespace {

using l234::CellDigits;
using l234::Trace;
using l234::full_tables;
using l234::run;
using test::set_cell;


// Summary slot of the first box in reading order (rows 1-3, columns 1-3).
constexpr int kFirstBoxSlot = 1;

// --------------------------------------------------------------- XY-wing

TEST(XyWing, EachScanClearsItsSetInOrder) {
    const struct {
        const char* name;
        int (*scan)(Board&, UnitCache&);
        std::vector<CellDigits> cells;
        Trace removed;
    } cases[] = {
        {"line: wings in the pivot's column and row", xy_wing_line, {{2, 2, "15"}, {7, 2, "18"}, {2, 6, "58"}},
         {"7,6:8"}},
        {"box column", xy_wing_box_column, {{2, 2, "15"}, {3, 1, "58"}, {8, 2, "18"}},
         {"7,1:8", "8,1:8", "9,1:8", "1,2:8", "3,2:8"}},
        {"box column, wing 1 in the pivot's row", xy_wing_box_column, {{2, 2, "15"}, {2, 3, "14"}, {5, 2, "45"}},
         {"4,3:4", "5,3:4", "6,3:4", "1,2:4", "3,2:4"}},
        {"box row, wing 1 in the pivot's column", xy_wing_box_row, {{2, 2, "15"}, {3, 2, "58"}, {2, 8, "18"}},
         {"3,7:8", "3,8:8", "3,9:8", "2,1:8", "2,3:8"}},
        // The first wing 2, (5, 2), has a set without 8; the next one is used.
        {"box column, next wing 2 after an empty set", xy_wing_box_column,
         {{2, 2, "15"}, {3, 1, "58"}, {5, 2, "18"}, {8, 2, "18"}, {4, 1, "1"}, {5, 1, "1"}, {6, 1, "1"},
          {1, 2, "1"}, {3, 2, "1"}},
         {"7,1:8", "8,1:8", "9,1:8"}},
        // Pivot (3, 1) lies in the first box of reading order, pivot (1, 4) in the second.
        {"boxes in reading order", xy_wing_line,
         {{3, 1, "15"}, {7, 1, "18"}, {3, 6, "58"}, {1, 4, "26"}, {5, 4, "29"}, {1, 8, "69"}},
         {"7,6:8"}},
        // The box of rows 1-3, columns 7-9 comes before that of rows 4-6, columns 1-3.
        {"boxes across the band first", xy_wing_line,
         {{5, 2, "15"}, {8, 2, "18"}, {5, 6, "58"}, {2, 8, "26"}, {6, 8, "29"}, {2, 4, "69"}},
         {"6,4:9"}},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.name);
        full_tables(tc.cells);
        const auto out = run(tc.scan);
        EXPECT_EQ(out.level, 2);
        EXPECT_EQ(out.removed, tc.removed);
        EXPECT_TRUE(test::counts_consistent());
    }
}

TEST(XyWing, CellsThatAreNoPivotOrWing) {
    const struct {
        const char* name;
        int (*scan)(Board&, UnitCache&);
        std::vector<CellDigits> cells;
        int level;
    } cases[] = {
        {"line, as built", xy_wing_line, {{2, 2, "15"}, {7, 2, "18"}, {2, 6, "58"}}, 2},
        {"line, target without z", xy_wing_line, {{2, 2, "15"}, {7, 2, "18"}, {2, 6, "58"}, {7, 6, "1"}}, 0},
        {"pivot with three candidates", xy_wing_line, {{2, 2, "157"}, {7, 2, "18"}, {2, 6, "58"}}, 0},
        {"wing holding the pivot's pair", xy_wing_line, {{2, 2, "15"}, {7, 2, "15"}, {2, 6, "58"}}, 0},
        {"wing 2 without the missing pivot digit", xy_wing_line, {{2, 2, "15"}, {7, 2, "18"}, {2, 6, "18"}}, 0},
        {"line never takes a wing inside the box", xy_wing_line, {{2, 2, "15"}, {3, 2, "18"}, {2, 6, "58"}}, 0},
        {"box column never takes wing 2 inside the box", xy_wing_box_column,
         {{2, 2, "15"}, {3, 1, "58"}, {1, 2, "18"}}, 0},
        {"box row never takes wing 2 inside the box", xy_wing_box_row, {{2, 2, "15"}, {3, 2, "58"}, {2, 1, "18"}}, 0},
        {"box column never takes wing 1 in the pivot's column", xy_wing_box_column,
         {{2, 2, "15"}, {3, 2, "58"}, {8, 2, "18"}}, 0},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.name);
        full_tables(tc.cells);
        EXPECT_EQ(run(tc.scan).level, tc.level);
    }
}

TEST(XyWing, BoxSummaryCountBelowTwoSkipsTheBox) {
    const struct {
        const char* summary;
        int level;
    } cases[] = {{"", 0}, {"1", 0}, {"15", 2}};
    for (int (*scan)(Board&, UnitCache&) : {xy_wing_line, xy_wing_box_column}) {
        for (const auto& tc : cases) {
            SCOPED_TRACE(testing::Message() << "summary '" << tc.summary << "'");
            if (scan == xy_wing_line) {
                full_tables({{2, 2, "15"}, {7, 2, "18"}, {2, 6, "58"}});
            } else {
                full_tables({{2, 2, "15"}, {3, 1, "58"}, {8, 2, "18"}});
            }
            test::set_summary(kFirstBoxSlot, kBoxSummaryColumn, tc.summary);
            EXPECT_EQ(run(scan).level, tc.level);
        }
    }
}

// -------------------------------------------------------------- XYZ-wing

TEST(XyzWing, SecondWingIsTheFirstMatchOnThePivotsLine) {
    // Pivot (5, 5) = {1, 4, 7}, wing 1 (4, 6) = {1, 7}; the cases vary row 5.
    const struct {
        const char* name;
        std::vector<CellDigits> cells;
        int level;
        Trace removed;
    } cases[] = {
        {"wing 2 left of the box", {{5, 2, "47"}}, 3, {"5,4:7", "5,6:7"}},
        {"wing 2 in the last column", {{5, 9, "14"}}, 3, {"5,4:1", "5,6:1"}},
        {"first of two matches", {{5, 1, "14"}, {5, 8, "47"}}, 3, {"5,4:1", "5,6:1"}},
        // The first match removes nothing; (5, 8) is not tried with the same wing 1.
        {"first match removes nothing", {{5, 1, "14"}, {5, 8, "47"}, {5, 4, "7"}, {5, 6, "7"}}, 0, {}},
        {"holds z but not the missing digit", {{5, 2, "17"}}, 0, {}},
        {"three candidates", {{5, 2, "147"}}, 0, {}},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.name);
        full_tables({{5, 5, "147"}, {4, 6, "17"}});
        for (const auto& cell : tc.cells) set_cell(cell.r, cell.c, cell.digits);
        const auto out = run(xyz_wing_row);
        EXPECT_EQ(out.level, tc.level);
        EXPECT_EQ(out.removed, tc.removed);
    }
}

TEST(XyzWing, FirstWingOnThePivotsLineServesOnlyTheOtherScan) {
    // Wing 1 (5, 4) shares the pivot's row: the column scan uses it with wing
    // 2 (2, 5); the row scan ignores it although (5, 2) would fit.
    full_tables({{5, 5, "147"}, {5, 4, "17"}, {2, 5, "47"}, {5, 2, "47"}});
    EXPECT_EQ(run(xyz_wing_row).level, 0);
    const auto out = run(xyz_wing_column);
    EXPECT_EQ(out.level, 3);
    EXPECT_EQ(out.removed, (Trace{"4,5:7", "6,5:7"}));
}

TEST(XyzWing, SkipsThinBoxesAndFourCandidatePivots) {
    const struct {
        const char* name;
        std::function<void()> change;
        int level;
    } cases[] = {
        {"as built", [] {}, 3},
        {"box summary count 1", [] { test::set_summary(5, kBoxSummaryColumn, "7"); }, 0},
        {"box summary count 2", [] { test::set_summary(5, kBoxSummaryColumn, "17"); }, 3},
        {"pivot with four candidates", [] { set_cell(5, 5, "1479"); }, 0},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.name);
        full_tables({{5, 5, "147"}, {4, 6, "17"}, {5, 2, "47"}});
        tc.change();
        EXPECT_EQ(run(xyz_wing_row).level, tc.level);
    }
}

// ------------------------------------------------------------- WXYZ-wing

// Pivot (2, 2) = {1, 3, 5, 8}; wing 1 (1, 3) = {3, 5} is the {d2, d3} row.
const std::vector<CellDigits> kWxyzPattern = {{2, 2, "1358"}, {1, 3, "35"}, {6, 2, "38"}, {9, 2, "13"}};

TEST(WxyzWing, StopsAtTheFirstCellThatLostZ) {
    const struct {
        const char* name;
        std::vector<CellDigits> cells;
        int level;
        Trace removed;
    } cases[] = {
        {"both cells hold z", {}, 3, {"1,2:3"}},
        {"upper cell without z", {{1, 2, "1"}}, 3, {"3,2:3"}},
        {"neither cell holds z", {{1, 2, "1"}, {3, 2, "1"}}, 0, {}},
        // With t2 = 6 no choice matches; the pattern is found with t2 = 9.
        {"wings 2 and 3 swapped", {{6, 2, "13"}, {9, 2, "38"}}, 3, {"1,2:3"}},
        {"wing 1 in the pivot's row", {{1, 3, "123456789"}, {2, 3, "35"}}, 3, {"1,2:3"}},
        {"wing 1 in the pivot's column is not used", {{1, 3, "123456789"}, {3, 2, "35"}}, 0, {}},
        {"pivot with three candidates", {{2, 2, "135"}}, 0, {}},
        {"pivot with five candidates", {{2, 2, "13589"}}, 0, {}},
        {"wing with a digit outside the pivot", {{9, 2, "39"}}, 0, {}},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.name);
        full_tables(kWxyzPattern);
        for (const auto& cell : tc.cells) set_cell(cell.r, cell.c, cell.digits);
        const auto out = run(wxyz_wing_column);
        EXPECT_EQ(out.level, tc.level);
        EXPECT_EQ(out.removed, tc.removed);
    }
}

TEST(WxyzWing, EveryFirstWingPairFindsBothOfItsDigitsAsZ) {
    const int pivot[4] = {1, 3, 5, 8};
    for (int i = 0; i < 4; ++i) {
        for (int j = i + 1; j < 4; ++j) {
            for (const int z : {pivot[i], pivot[j]}) {
                int others[2], n = 0;
                for (int k = 0; k < 4; ++k) {
                    if (k != i && k != j) others[n++] = pivot[k];
                }
                const std::string w1{char('0' + pivot[i]), char('0' + pivot[j])};
                const std::string w2{char('0' + z), char('0' + others[0])};
                const std::string w3{char('0' + z), char('0' + others[1])};
                SCOPED_TRACE("wing 1 " + w1 + ", wings " + w2 + " and " + w3);
                full_tables({{2, 2, "1358"}, {1, 3, w1.c_str()}, {6, 2, w2.c_str()}, {9, 2, w3.c_str()}});
                const auto out = run(wxyz_wing_column);
                EXPECT_EQ(out.level, 3);
                EXPECT_EQ(out.removed, (Trace{"1,2:" + std::to_string(z)}));
            }
        }
    }
}

TEST(WxyzWing, ChoiceOrderDecidesBetweenTwoPatterns) {
    // Wing 1 {3, 5} = {d2, d3}: its first choice wants wing 2 {3, 8}, its
    // second wing 2 {5, 8}.  Row 4 = {1, 3} matches neither, so row 5 = {5, 8}
    // with wing 3 (7, 2) = {1, 5} wins, z = 5, before the z = 3 pattern of rows
    // 6 and 4 is reached.
    full_tables({{2, 2, "1358"}, {1, 3, "35"}, {4, 2, "13"}, {5, 2, "58"}, {6, 2, "38"}, {7, 2, "15"}});
    EXPECT_EQ(run(wxyz_wing_column).removed, (Trace{"1,2:5"}));

    // Wing 1 is taken column by column: (3, 1) = {1, 8} in column 1 comes
    // before (1, 3) = {3, 5} in column 3, and gives z = 1.
    full_tables({{2, 2, "1358"}, {1, 3, "35"}, {3, 1, "18"}, {6, 2, "38"}, {7, 2, "15"}, {9, 2, "13"}});
    EXPECT_EQ(run(wxyz_wing_column).removed, (Trace{"1,2:1"}));
}

TEST(WxyzWing, RowScanIsTheTranspose) {
    full_tables({{2, 2, "1358"}, {3, 1, "35"}, {2, 6, "38"}, {2, 9, "13"}});
    const auto out = run(wxyz_wing_row);
    EXPECT_EQ(out.level, 3);
    EXPECT_EQ(out.removed, (Trace{"2,1:3"}));
    EXPECT_EQ(run(wxyz_wing_column).level, 0);
}

TEST(WxyzWing, BoxSummaryCountBelowTwoSkipsTheBox) {
    for (const char* summary : {"", "3"}) {
        full_tables(kWxyzPattern);
        test::set_summary(kFirstBoxSlot, kBoxSummaryColumn, summary);
        EXPECT_EQ(run(wxyz_wing_column).level, 0) << "summary '" << summary << "'";
    }
}

}  // namespace
}  // namespace kz
