// Level-1 technique scans: locked candidates, hidden and naked pairs with
// their triangle triples, hidden and naked triples, naked quads.
//
// Every fixture starts from tables in which every cell holds all nine digits
// (no scan finds anything there) and carves one or a few patterns into it.
// Each case names the effective eliminations the scan must make, in order, so
// a case shows at once which pattern was found first, the order of its cells
// and digits, and that the scan stopped after it.  An empty list means the
// scan must find nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "generate/generator.h"
#include "board/candidates.h"
#include "solver/dispatcher.h"
#include "support/fake_platform.h"
#include "support/fixtures.h"
#include "techniques/techniques.h"
#include "techniques/units.h"

namespace kz {
namespace {

using Removed = std::vector<std::string>;

void open_tables(int type) {
    test::reset_state();
    solver.puzzle_type = static_cast<PuzzleType>(type);
    test::fill_tables("123456789");
}

// Takes digit d out of cell (r, c) without counting an elimination.
void drop(int r, int c, int d) {
    std::string digits = test::cell_digits(r, c);
    digits.erase(std::remove(digits.begin(), digits.end(), static_cast<char>('0' + d)), digits.end());
    test::set_cell(r, c, digits.c_str());
}

// Leaves digit d in unit u only at the listed positions (1-9, unit order).
void confine(const UnitCells& u, int d, std::initializer_list<int> keep) {
    for (int p = 1; p <= 9; ++p) {
        if (std::find(keep.begin(), keep.end(), p) == keep.end()) drop(row_of(u.cell[p - 1]), col_of(u.cell[p - 1]), d);
    }
}

// Eliminations of `digits` from each cell in turn, as the trace records them.
Removed removals(std::initializer_list<std::pair<int, int>> cells, const char* digits) {
    Removed out;
    for (const auto& [r, c] : cells) {
        for (const char* d = digits; *d != '\0'; ++d) out.push_back(std::to_string(r) + "," + std::to_string(c) + ":" + *d);
    }
    return out;
}

Removed concat(Removed a, const Removed& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct ScanCase {
    const char* name;
    void (*setup)();
    int (*scan)(Board&, UnitCache&);
    Removed removed;  // empty: the scan finds nothing and returns 0
};

void run_cases(const std::vector<ScanCase>& cases) {
    for (const ScanCase& k : cases) {
        SCOPED_TRACE(k.name);
        open_tables(kTypeDiagonalTechnique);
        k.setup();
        test::TraceScope trace;
        EXPECT_EQ(k.scan(solver.board, solver.cache), k.removed.empty() ? 0 : 1);
        EXPECT_EQ(trace.removed(), k.removed);
        EXPECT_TRUE(test::counts_consistent());
    }
}

// Patterns shared by the pattern tables and the skip-rule table.  The box
// patterns sit in the box of rows 1-3 x columns 4-6: second in reading
// order, but box 4 of the summary numbering, slot [4][10].
void locked_column_pattern() { confine(column_unit(4), 7, {2, 3}); }
void locked_box_pattern() { confine(box_unit(ReadingBox{2}), 6, {2, 8}); }
void locked_main_pattern() { confine(main_diagonal_unit(), 1, {4, 6}); }
void locked_anti_pattern() { confine(anti_diagonal_unit(), 5, {7, 9}); }

void hidden_pair_column_pattern() {
    confine(column_unit(2), 3, {4, 7});
    confine(column_unit(2), 8, {4, 7});
}
void hidden_pair_box_pattern() {
    confine(box_unit(ReadingBox{2}), 3, {1, 5});
    confine(box_unit(ReadingBox{2}), 8, {1, 5});
}
void hidden_pair_main_pattern() {
    confine(main_diagonal_unit(), 3, {4, 7});
    confine(main_diagonal_unit(), 8, {4, 7});
}
void hidden_pair_anti_pattern() {
    confine(anti_diagonal_unit(), 3, {2, 9});
    confine(anti_diagonal_unit(), 8, {2, 9});
}

void naked_pair_row_pattern() {
    test::set_cell(3, 1, "29");
    test::set_cell(3, 5, "29");
}
void naked_pair_box_pattern() {
    test::set_cell(1, 4, "38");
    test::set_cell(2, 5, "38");
}
void naked_pair_main_pattern() {
    test::set_cell(2, 2, "46");
    test::set_cell(8, 8, "46");
}

void hidden_triple_column_pattern() {
    confine(column_unit(8), 2, {1, 4, 7});
    confine(column_unit(8), 6, {1, 7});
    confine(column_unit(8), 9, {4, 7});
}
void hidden_triple_in(const UnitCells& u) {
    confine(u, 2, {1, 5, 9});
    confine(u, 5, {1, 9});
    confine(u, 9, {5, 9});
}
void hidden_triple_box_pattern() { hidden_triple_in(box_unit(ReadingBox{2})); }
void hidden_triple_anti_pattern() { hidden_triple_in(anti_diagonal_unit()); }

void naked_triple_row_pattern() {
    test::set_cell(6, 2, "358");
    test::set_cell(6, 4, "38");
    test::set_cell(6, 9, "58");
}
void naked_triple_column_pattern() {
    test::set_cell(2, 6, "358");
    test::set_cell(4, 6, "38");
    test::set_cell(9, 6, "58");
}
void naked_triple_box_pattern() {
    test::set_cell(1, 4, "259");
    test::set_cell(2, 5, "29");
    test::set_cell(3, 6, "59");
}
void naked_triple_main_pattern() {
    test::set_cell(1, 1, "147");
    test::set_cell(5, 5, "14");
    test::set_cell(9, 9, "47");
}

void naked_quad_in_column(int c) {
    test::set_cell(1, c, "12");
    test::set_cell(4, c, "27");
    test::set_cell(5, c, "179");
    test::set_cell(8, c, "29");
}
void naked_quad_column_pattern() { naked_quad_in_column(3); }

TEST(LockedCandidates, Patterns) {
    run_cases({
        {"column 4: 7 only in rows 2-3 clears columns 5-6 of rows 1-3, row by row", locked_column_pattern,
         locked_column, removals({{1, 5}, {1, 6}, {2, 5}, {2, 6}, {3, 5}, {3, 6}}, "7")},
        {"column 1: 4 in rows 7-9", [] { confine(column_unit(1), 4, {7, 8, 9}); }, locked_column,
         removals({{7, 2}, {7, 3}, {8, 2}, {8, 3}, {9, 2}, {9, 3}}, "4")},
        {"row 5: 3 in columns 7 and 9 clears the box column by column", [] { confine(row_unit(5), 3, {7, 9}); },
         locked_row, removals({{4, 7}, {6, 7}, {4, 8}, {6, 8}, {4, 9}, {6, 9}}, "3")},
        {"a single position", [] { confine(column_unit(4), 7, {2}); }, locked_column, {}},
        {"two positions in different thirds", [] { confine(column_unit(4), 7, {3, 4}); }, locked_column, {}},
        {"four positions, three of them in one third", [] { confine(column_unit(4), 7, {1, 2, 3, 4}); },
         locked_column, {}},
        {"a pattern that removes nothing is passed; the first effective one ends the scan",
         [] {
             locked_column_pattern();
             for (int r = 1; r <= 3; ++r) {
                 drop(r, 5, 7);
                 drop(r, 6, 7);
             }
             confine(column_unit(4), 8, {5, 6});
             confine(column_unit(7), 1, {1, 2});
         },
         locked_column, removals({{4, 5}, {4, 6}, {5, 5}, {5, 6}, {6, 5}, {6, 6}}, "8")},
        {"box rows 4-6 x columns 7-9: 2 on row 5 leaves row 5 outside the box",
         [] { confine(box_unit(ReadingBox{6}), 2, {4, 6}); }, locked_box,
         removals({{5, 1}, {5, 2}, {5, 3}, {5, 4}, {5, 5}, {5, 6}}, "2")},
        {"boxes in reading order: rows 1-3 x columns 4-6 (6 in column 5) before rows 4-6 x columns 1-3",
         [] {
             confine(box_unit(ReadingBox{4}), 6, {4, 5});
             locked_box_pattern();
         },
         locked_box, removals({{4, 5}, {5, 5}, {6, 5}, {7, 5}, {8, 5}, {9, 5}}, "6")},
        {"main diagonal: 1 at (4,4) and (6,6)", locked_main_pattern, locked_main_diagonal,
         removals({{4, 5}, {4, 6}, {5, 4}, {5, 6}, {6, 4}, {6, 5}}, "1")},
        {"anti-diagonal: 5 at (7,3) and (9,1), columns right to left", locked_anti_pattern, locked_anti_diagonal,
         removals({{7, 2}, {7, 1}, {8, 3}, {8, 1}, {9, 3}, {9, 2}}, "5")},
    });
}

TEST(MatchTriangle, FindsTheThirdVertex) {
    struct Case {
        int x[6];
        int result;
    };
    const Case cases[] = {
        {{2, 6, 2, 9, 6, 9}, 1}, {{2, 6, 1, 2, 1, 6}, 2}, {{2, 6, 2, 6, 2, 6}, 0}, {{2, 6, 2, 9, 6, 8}, 0},
        {{1, 5, 1, 8, 1, 9}, 0},
        // One case for each way the pairs can meet; 1 when the third vertex
        // is the second pair's second value, 2 when it is its first.
        {{1, 2, 1, 3, 2, 3}, 1}, {{1, 2, 1, 3, 3, 2}, 1}, {{1, 2, 3, 1, 2, 3}, 2}, {{1, 2, 3, 1, 3, 2}, 2},
        {{1, 2, 2, 3, 1, 3}, 1}, {{1, 2, 3, 2, 1, 3}, 2}, {{1, 2, 2, 3, 3, 1}, 1}, {{1, 2, 3, 2, 3, 1}, 2},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(match_triangle(k.x[0], k.x[1], k.x[2], k.x[3], k.x[4], k.x[5]), k.result)
            << k.x[0] << k.x[1] << " " << k.x[2] << k.x[3] << " " << k.x[4] << k.x[5];
    }
}

TEST(HiddenPairs, Patterns) {
    run_cases({
        {"column 2: 3 and 8 only in rows 4 and 7", hidden_pair_column_pattern, hidden_pair_column,
         removals({{4, 2}, {7, 2}}, "1245679")},
        {"row 5 triangle 1:{2,6} 4:{2,9} 7:{6,9}",
         [] {
             confine(row_unit(5), 1, {2, 6});
             confine(row_unit(5), 4, {2, 9});
             confine(row_unit(5), 7, {6, 9});
         },
         hidden_pair_row, removals({{5, 2}, {5, 6}, {5, 9}}, "235689")},
        {"row 5 triangle 1:{2,6} 4:{1,2} 7:{1,6}: third cell is the second pair's first",
         [] {
             confine(row_unit(5), 1, {2, 6});
             confine(row_unit(5), 4, {1, 2});
             confine(row_unit(5), 7, {1, 6});
         },
         hidden_pair_row, removals({{5, 2}, {5, 6}, {5, 1}}, "235689")},
        {"box triangle over (1,4) (2,5) (3,6)",
         [] {
             confine(box_unit(ReadingBox{2}), 2, {1, 5});
             confine(box_unit(ReadingBox{2}), 5, {1, 9});
             confine(box_unit(ReadingBox{2}), 9, {5, 9});
         },
         hidden_pair_box, removals({{1, 4}, {2, 5}, {3, 6}}, "134678")},
        {"main diagonal pair at (4,4) and (7,7)", hidden_pair_main_pattern, hidden_pair_main_diagonal,
         removals({{4, 4}, {7, 7}}, "1245679")},
        {"anti-diagonal pair at (2,8) and (9,1)", hidden_pair_anti_pattern, hidden_pair_anti_diagonal,
         removals({{2, 8}, {9, 1}}, "1245679")},
        {"a digit with three positions makes no pair",
         [] {
             confine(column_unit(2), 3, {4, 7});
             confine(column_unit(2), 8, {4, 7, 9});
         },
         hidden_pair_column, {}},
        {"pairs that share one cell but have no third side",
         [] {
             confine(column_unit(2), 3, {4, 7});
             confine(column_unit(2), 8, {4, 9});
             confine(column_unit(2), 9, {7, 8});
         },
         hidden_pair_column, {}},
        {"a pair that removes nothing is passed; the first effective one ends the scan",
         [] {
             test::set_cell(4, 2, "38");
             test::set_cell(7, 2, "38");
             hidden_pair_column_pattern();
             confine(column_unit(5), 1, {2, 3});
             confine(column_unit(5), 6, {2, 3});
             confine(column_unit(8), 4, {1, 9});
             confine(column_unit(8), 5, {1, 9});
         },
         hidden_pair_column, removals({{2, 5}, {3, 5}}, "2345789")},
    });
}

TEST(NakedPairs, Patterns) {
    run_cases({
        {"row 3: {2,9} at columns 1 and 5; the lone 9 at column 7 stays",
         [] {
             naked_pair_row_pattern();
             test::set_cell(3, 7, "9");
         },
         naked_pair_row, removals({{3, 2}, {3, 3}, {3, 4}, {3, 6}, {3, 8}, {3, 9}}, "29")},
        {"column 6 triangle {1,5} {1,8} {5,8}",
         [] {
             test::set_cell(1, 6, "15");
             test::set_cell(4, 6, "18");
             test::set_cell(8, 6, "58");
         },
         naked_pair_column, removals({{2, 6}, {3, 6}, {5, 6}, {6, 6}, {7, 6}, {9, 6}}, "158")},
        {"column 6 triangle {5,8} {1,5} {1,8}: third digit is the second cell's first",
         [] {
             test::set_cell(1, 6, "58");
             test::set_cell(4, 6, "15");
             test::set_cell(8, 6, "18");
         },
         naked_pair_column, removals({{2, 6}, {3, 6}, {5, 6}, {6, 6}, {7, 6}, {9, 6}}, "158")},
        {"box rows 4-6 x columns 1-3: {3,7} at (4,1) and (4,2), rest cleared in reading order",
         [] {
             test::set_cell(4, 1, "37");
             test::set_cell(4, 2, "37");
         },
         naked_pair_box, removals({{4, 3}, {5, 1}, {5, 2}, {5, 3}, {6, 1}, {6, 2}, {6, 3}}, "37")},
        {"main diagonal {4,6} at (2,2) and (8,8)", naked_pair_main_pattern, naked_pair_main_diagonal,
         removals({{1, 1}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}, {9, 9}}, "46")},
        {"anti-diagonal triangle {2,7} {2,5} {5,7}",
         [] {
             test::set_cell(1, 9, "27");
             test::set_cell(4, 6, "25");
             test::set_cell(6, 4, "57");
         },
         naked_pair_anti_diagonal, removals({{2, 8}, {3, 7}, {5, 5}, {7, 3}, {8, 2}, {9, 1}}, "257")},
        {"cells sharing no digit",
         [] {
             test::set_cell(2, 6, "15");
             test::set_cell(5, 6, "68");
         },
         naked_pair_column, {}},
        {"{1,5} {1,8} {1,9} share a digit but form no triangle",
         [] {
             test::set_cell(2, 6, "15");
             test::set_cell(5, 6, "18");
             test::set_cell(7, 6, "19");
         },
         naked_pair_column, {}},
        {"a pair that removes nothing is passed; the first effective one ends the scan",
         [] {
             naked_pair_row_pattern();
             for (int c : {2, 3, 4, 6, 7, 8, 9}) {
                 drop(3, c, 2);
                 drop(3, c, 9);
             }
             test::set_cell(7, 2, "14");
             test::set_cell(7, 3, "14");
             test::set_cell(9, 4, "36");
             test::set_cell(9, 5, "36");
         },
         naked_pair_row, removals({{7, 1}, {7, 4}, {7, 5}, {7, 6}, {7, 7}, {7, 8}, {7, 9}}, "14")},
    });
}

TEST(HiddenTriples, Patterns) {
    run_cases({
        {"column 8: 2 in rows 1,4,7; 6 in 1,7; 9 in 4,7", hidden_triple_column_pattern, hidden_triple_column,
         removals({{1, 8}, {4, 8}, {7, 8}}, "134578")},
        {"the same with 6 also in row 5",
         [] {
             hidden_triple_column_pattern();
             test::set_cell(5, 8, "1345678");
         },
         hidden_triple_column, {}},
        {"row 4: the anchor 6 is the middle digit (1 in columns 2,9; 4 in 3,9)",
         [] {
             confine(row_unit(4), 6, {2, 3, 9});
             confine(row_unit(4), 1, {2, 9});
             confine(row_unit(4), 4, {3, 9});
         },
         hidden_triple_row, removals({{4, 2}, {4, 3}, {4, 9}}, "235789")},
        {"box rows 4-6 x columns 1-3: cells in reading order",
         [] {
             confine(box_unit(ReadingBox{4}), 3, {2, 4, 9});
             confine(box_unit(ReadingBox{4}), 8, {2, 9});
             confine(box_unit(ReadingBox{4}), 5, {4, 9});
         },
         hidden_triple_box, removals({{4, 2}, {5, 1}, {6, 3}}, "124679")},
        {"main diagonal: anchor 4 at (3,3) (6,6) (8,8)",
         [] {
             confine(main_diagonal_unit(), 4, {3, 6, 8});
             confine(main_diagonal_unit(), 1, {3, 8});
             confine(main_diagonal_unit(), 7, {6, 8});
         },
         hidden_triple_main_diagonal, removals({{3, 3}, {6, 6}, {8, 8}}, "235689")},
        {"anti-diagonal: anchor 2 at (1,9) (5,5) (9,1)", hidden_triple_anti_pattern, hidden_triple_anti_diagonal,
         removals({{1, 9}, {5, 5}, {9, 1}}, "134678")},
        {"three two-position digits forming a triangle have no anchor",
         [] {
             confine(column_unit(8), 1, {2, 6});
             confine(column_unit(8), 4, {2, 9});
             confine(column_unit(8), 7, {6, 9});
         },
         hidden_triple_column, {}},
        {"anchors by digit: the clean {1,3,5} is passed, {2,6,9} ends the scan",
         [] {
             for (int r : {2, 5, 8}) test::set_cell(r, 3, "135");
             for (int d : {1, 3, 5}) confine(column_unit(3), d, {2, 5, 8});
             confine(column_unit(3), 2, {1, 4, 7});
             confine(column_unit(3), 6, {1, 7});
             confine(column_unit(3), 9, {4, 7});
             hidden_triple_column_pattern();
         },
         hidden_triple_column, removals({{1, 3}, {4, 3}, {7, 3}}, "478")},
    });
}

TEST(NakedTriples, Patterns) {
    run_cases({
        {"row 6: {3,5,8} {3,8} {5,8}; the lone 5 at column 7 is cleared too",
         [] {
             naked_triple_row_pattern();
             test::set_cell(6, 7, "5");
         },
         naked_triple_row,
         concat(concat(removals({{6, 1}, {6, 3}, {6, 5}, {6, 6}}, "358"), {"6,7:5"}), removals({{6, 8}}, "358"))},
        {"three cells of {2,4,7}",
         [] {
             for (int c : {3, 5, 8}) test::set_cell(2, c, "247");
         },
         naked_triple_row, removals({{2, 1}, {2, 2}, {2, 4}, {2, 6}, {2, 7}, {2, 9}}, "247")},
        {"column 6: {3,5,8} {3,8} {5,8}", naked_triple_column_pattern, naked_triple_column,
         removals({{1, 6}, {3, 6}, {5, 6}, {6, 6}, {7, 6}, {8, 6}}, "358")},
        {"box rows 4-6 x columns 4-6: both partners before the anchor (5,6)",
         [] {
             test::set_cell(5, 6, "149");
             test::set_cell(4, 4, "19");
             test::set_cell(6, 5, "49");
         },
         naked_triple_box, removals({{4, 5}, {4, 6}, {5, 4}, {5, 5}, {6, 4}, {6, 6}}, "149")},
        {"main diagonal {1,4,7} {1,4} {4,7}", naked_triple_main_pattern, naked_triple_main_diagonal,
         removals({{2, 2}, {3, 3}, {4, 4}, {6, 6}, {7, 7}, {8, 8}}, "147")},
        {"anti-diagonal {2,6,9} {2,6} {6,9}",
         [] {
             test::set_cell(3, 7, "269");
             test::set_cell(4, 6, "26");
             test::set_cell(7, 3, "69");
         },
         naked_triple_anti_diagonal, removals({{1, 9}, {2, 8}, {5, 5}, {6, 4}, {8, 2}, {9, 1}}, "269")},
        {"a partner {3,9} does not fit the anchor {3,5,8}",
         [] {
             test::set_cell(6, 2, "358");
             test::set_cell(6, 4, "39");
             test::set_cell(6, 9, "58");
         },
         naked_triple_row, {}},
        {"{1,2} {2,3} {1,3} have no anchor",
         [] {
             test::set_cell(6, 2, "12");
             test::set_cell(6, 4, "23");
             test::set_cell(6, 9, "13");
         },
         naked_triple_row, {}},
        {"a triple that removes nothing is passed; the first effective one ends the scan",
         [] {
             test::set_cell(1, 1, "123");
             test::set_cell(1, 2, "12");
             test::set_cell(1, 3, "23");
             for (int c = 4; c <= 9; ++c) {
                 for (int d = 1; d <= 3; ++d) drop(1, c, d);
             }
             test::set_cell(4, 4, "456");
             test::set_cell(4, 5, "45");
             test::set_cell(4, 6, "56");
             test::set_cell(8, 1, "789");
             test::set_cell(8, 2, "78");
             test::set_cell(8, 3, "89");
         },
         naked_triple_row, removals({{4, 1}, {4, 2}, {4, 3}, {4, 7}, {4, 8}, {4, 9}}, "456")},
    });
}

TEST(NakedQuads, Patterns) {
    run_cases({
        {"column 3: {1,2} {2,7} {1,7,9} {2,9}", naked_quad_column_pattern, naked_quad_column,
         removals({{2, 3}, {3, 3}, {6, 3}, {7, 3}, {9, 3}}, "1279")},
        {"row 7 with a four-candidate cell",
         [] {
             test::set_cell(7, 1, "1279");
             test::set_cell(7, 2, "12");
             test::set_cell(7, 5, "79");
             test::set_cell(7, 9, "27");
         },
         naked_quad_row, removals({{7, 3}, {7, 4}, {7, 6}, {7, 7}, {7, 8}}, "1279")},
        {"a filled cell is never part of a quad",
         [] {
             naked_quad_column_pattern();
             test::set_cell(8, 3, "");
         },
         naked_quad_column, {}},
        {"a single-candidate cell is never part of a quad",
         [] {
             naked_quad_column_pattern();
             test::set_cell(8, 3, "9");
         },
         naked_quad_column, {}},
        {"nor does it make three open cells a contradiction",
         [] {
             test::set_cell(2, 1, "12");
             test::set_cell(2, 3, "12");
             test::set_cell(2, 5, "123");
             test::set_cell(2, 8, "3");
         },
         naked_quad_row, {}},
        {"sets in lexicographic order: columns 1,6,7,8 before 2,3,4,5",
         [] {
             test::set_cell(4, 1, "12");
             test::set_cell(4, 6, "34");
             test::set_cell(4, 7, "13");
             test::set_cell(4, 8, "24");
             test::set_cell(4, 2, "56");
             test::set_cell(4, 3, "78");
             test::set_cell(4, 4, "57");
             test::set_cell(4, 5, "68");
         },
         naked_quad_row, removals({{4, 9}}, "1234")},
        {"a quad that removes nothing is passed; the first effective one ends the scan",
         [] {
             naked_quad_in_column(2);
             for (int r : {2, 3, 6, 7, 9}) {
                 for (int d : {1, 2, 7, 9}) drop(r, 2, d);
             }
             naked_quad_in_column(5);
             naked_quad_in_column(8);
         },
         naked_quad_column, removals({{2, 5}, {3, 5}, {6, 5}, {7, 5}, {9, 5}}, "1279")},
    });
}

// A triple or quad whose clearing would remove nothing is passed over: the
// scan finds nothing and leaves the tables alone.
TEST(NakedSetsRemovingNothing, ArePassedOver) {
    struct Case {
        const char* name;
        void (*setup)();
        int (*scan)(Board&, UnitCache&);
    };
    const Case cases[] = {
        {"triple at the front, last other listing cell (1,8) {5,6}",
         [] {
             test::set_cell(1, 1, "123");
             test::set_cell(1, 2, "12");
             test::set_cell(1, 3, "23");
             for (int c = 4; c <= 7; ++c) test::set_cell(1, c, "4789");
             test::set_cell(1, 8, "56");
             test::set_cell(1, 9, "");
         },
         naked_triple_row},
        {"triple at the back, only (1,2) lists a digit",
         [] {
             for (int c = 1; c <= 6; ++c) test::set_cell(1, c, "");
             test::set_cell(1, 2, "57");
             test::set_cell(1, 7, "123");
             test::set_cell(1, 8, "13");
             test::set_cell(1, 9, "12");
         },
         naked_triple_row},
        {"triple with every other cell filled",
         [] {
             for (int c = 4; c <= 9; ++c) test::set_cell(1, c, "");
             test::set_cell(1, 1, "123");
             test::set_cell(1, 2, "12");
             test::set_cell(1, 3, "23");
         },
         naked_triple_row},
        {"quad whose other cells list none of its digits",
         [] {
             naked_quad_in_column(2);
             for (int r : {2, 3, 6, 7, 9}) test::set_cell(r, 2, "34568");
         },
         naked_quad_column},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        open_tables(kTypeDiagonalTechnique);
        for (int r = 2; r <= 9; ++r) {
            for (int c = 1; c <= 9; ++c) test::set_cell(r, c, "");
        }
        for (int c = 1; c <= 9; ++c) test::set_cell(1, c, "");
        k.setup();
        test::TraceScope trace;
        EXPECT_EQ(k.scan(solver.board, solver.cache), 0);
        EXPECT_TRUE(trace.removed().empty());
    }
}

// Four cells of one line with fewer than four digits between them cannot all
// be filled.  The scan reports it and removes nothing, inside the bivalue
// trial or not: what a contradiction means is the solver's business.
TEST(NakedQuads, TooFewDigitsForFourCells) {
    const auto setup = [] {
        open_tables(kTypeOrdinaryGuess);
        test::set_cell(2, 1, "12");
        test::set_cell(2, 3, "12");
        test::set_cell(2, 5, "123");
        test::set_cell(2, 8, "23");
        test::set_cell(6, 1, "45");
        test::set_cell(6, 3, "56");
        test::set_cell(6, 5, "67");
        test::set_cell(6, 9, "47");
    };

    setup();
    solver.trial_mode = 1;
    {
        test::TraceScope trace;
        EXPECT_EQ(naked_quad_row(solver.board, solver.cache), kContradiction);
        EXPECT_TRUE(trace.removed().empty());
    }
    EXPECT_EQ(test::cell_digits(6, 2), "123456789");

    setup();
    solver.trial_mode = 0;
    test::TraceScope trace;
    EXPECT_EQ(naked_quad_row(solver.board, solver.cache), kContradiction);
    EXPECT_TRUE(trace.removed().empty());
}

// Summary counts decide which units are looked at.  For boxes the scans must
// read the slot of the box they are visiting: the pattern box (rows 1-3 x
// columns 4-6) has slot [4][10], while [2][10] belongs to rows 4-6 x columns
// 1-3.
TEST(Level1SkipRules, SummaryCountsAndDigits) {
    struct Case {
        const char* name;
        void (*setup)();
        int (*scan)(Board&, UnitCache&);
        int slot_row, slot_col;
        const char* summary;
        int result;
    };
    const Case cases[] = {
        {"locked_column, one digit left", locked_column_pattern, locked_column, 0, 4, "7", 0},
        {"locked_column, two digits left", locked_column_pattern, locked_column, 0, 4, "79", 1},
        {"locked_box, own slot low", locked_box_pattern, locked_box, 4, kBoxSummaryColumn, "6", 0},
        {"locked_box, other box's slot low", locked_box_pattern, locked_box, 2, kBoxSummaryColumn, "6", 1},
        {"locked_main_diagonal has no threshold", locked_main_pattern, locked_main_diagonal, 0, 0, "1", 1},
        {"locked_main_diagonal, digit placed", locked_main_pattern, locked_main_diagonal, 0, 0, "23456789", 0},
        {"locked_anti_diagonal has no threshold", locked_anti_pattern, locked_anti_diagonal, 0, kAntiSummaryColumn, "5", 1},
        {"locked_anti_diagonal, digit placed", locked_anti_pattern, locked_anti_diagonal, 0, kAntiSummaryColumn, "1234", 0},
        {"hidden_pair_column, one digit left", hidden_pair_column_pattern, hidden_pair_column, 0, 2, "3", 0},
        {"hidden_pair_column, two digits left", hidden_pair_column_pattern, hidden_pair_column, 0, 2, "38", 1},
        {"hidden_pair_box, own slot low", hidden_pair_box_pattern, hidden_pair_box, 4, kBoxSummaryColumn, "3", 0},
        {"hidden_pair_box, other box's slot low", hidden_pair_box_pattern, hidden_pair_box, 2, kBoxSummaryColumn, "3", 1},
        {"hidden_pair_main_diagonal, one digit left", hidden_pair_main_pattern, hidden_pair_main_diagonal, 0, 0, "3", 0},
        {"hidden_pair_main_diagonal, first digit placed", hidden_pair_main_pattern, hidden_pair_main_diagonal, 0, 0,
         "12456789", 0},
        {"hidden_pair_main_diagonal, only the first digit is checked", hidden_pair_main_pattern,
         hidden_pair_main_diagonal, 0, 0, "1234567", 1},
        {"hidden_pair_anti_diagonal, one digit left", hidden_pair_anti_pattern, hidden_pair_anti_diagonal, 0,
         kAntiSummaryColumn, "8", 0},
        {"naked_pair_row, one digit left", naked_pair_row_pattern, naked_pair_row, 3, 0, "2", 0},
        {"naked_pair_row, two digits left", naked_pair_row_pattern, naked_pair_row, 3, 0, "29", 1},
        {"naked_pair_box, own slot low", naked_pair_box_pattern, naked_pair_box, 4, kBoxSummaryColumn, "3", 0},
        {"naked_pair_box, other box's slot low", naked_pair_box_pattern, naked_pair_box, 2, kBoxSummaryColumn, "3", 1},
        {"naked_pair_main_diagonal, one digit left", naked_pair_main_pattern, naked_pair_main_diagonal, 0, 0, "4", 0},
        {"naked_pair_main_diagonal checks no digits", naked_pair_main_pattern, naked_pair_main_diagonal, 0, 0, "12", 1},
        {"hidden_triple_column, two digits left", hidden_triple_column_pattern, hidden_triple_column, 0, 8, "26", 0},
        {"hidden_triple_column, three digits left", hidden_triple_column_pattern, hidden_triple_column, 0, 8, "269",
         1},
        {"hidden_triple_box, own slot low", hidden_triple_box_pattern, hidden_triple_box, 4, kBoxSummaryColumn, "25", 0},
        {"hidden_triple_box, other box's slot low", hidden_triple_box_pattern, hidden_triple_box, 2, kBoxSummaryColumn, "25",
         1},
        {"hidden_triple_anti_diagonal, two digits left", hidden_triple_anti_pattern, hidden_triple_anti_diagonal, 0,
         kAntiSummaryColumn, "25", 0},
        {"hidden_triple_anti_diagonal checks no digits", hidden_triple_anti_pattern, hidden_triple_anti_diagonal, 0,
         kAntiSummaryColumn, "123", 1},
        {"naked_triple_row has no threshold", naked_triple_row_pattern, naked_triple_row, 6, 0, "", 1},
        {"naked_triple_column has no threshold", naked_triple_column_pattern, naked_triple_column, 0, 6, "", 1},
        {"naked_triple_box, own slot low", naked_triple_box_pattern, naked_triple_box, 4, kBoxSummaryColumn, "5", 0},
        {"naked_triple_box, two digits left", naked_triple_box_pattern, naked_triple_box, 4, kBoxSummaryColumn, "59", 1},
        {"naked_triple_box, other box's slot low", naked_triple_box_pattern, naked_triple_box, 2, kBoxSummaryColumn, "5", 1},
        {"naked_triple_main_diagonal has no threshold", naked_triple_main_pattern, naked_triple_main_diagonal, 0, 0, "",
         1},
        {"naked_quad_column has no threshold", naked_quad_column_pattern, naked_quad_column, 0, 3, "", 1},
    };
    for (const Case& k : cases) {
        open_tables(kTypeDiagonalTechnique);
        k.setup();
        test::set_summary(k.slot_row, k.slot_col, k.summary);
        EXPECT_EQ(k.scan(solver.board, solver.cache), k.result) << k.name;
    }
}

// Through the ladder: a pattern only the main-diagonal scan sees is found for
// a diagonal type and ignored for an ordinary one.
TEST(Level1Ladder, DiagonalScansRunOnlyForDiagonalTypes) {
    struct Case {
        int type;
        int level;
        Removed removed;
    };
    const Case cases[] = {
        {kTypeOrdinaryTechnique, 0, {}},
        {kTypeDiagonalTechnique, 1, removals({{4, 5}, {4, 6}, {5, 4}, {5, 6}, {6, 4}, {6, 5}}, "1")},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.type);
        open_tables(k.type);
        locked_main_pattern();
        test::TraceScope trace;
        EXPECT_EQ(apply_techniques(solver), k.level);
        EXPECT_EQ(trace.removed(), k.removed);
    }
}

}  // namespace
}  // namespace kz
