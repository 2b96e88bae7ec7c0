// The triangle test of the pair scans, and the ladder's diagonal-only
// level-1 rows.  The scans' own cases are lines of
// tests/data/technique_cases.txt, run by technique_cases_test.cpp.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "board/candidates.h"
#include "generate/generator.h"
#include "solver/dispatcher.h"
#include "support/fixtures.h"
#include "techniques/techniques.h"

namespace kz {
namespace {

using Removed = std::vector<std::string>;

void open_tables(PuzzleType type) {
    test::reset_state();
    solver.puzzle_type = type;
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

// The main-diagonal pattern of locked candidates: 1 only at (4,4) and (6,6).
void locked_main_pattern() { confine(main_diagonal_unit(), 1, {4, 6}); }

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

// Through the ladder: a pattern only the main-diagonal scan sees is found for
// a diagonal type and ignored for an ordinary one.
TEST(Level1Ladder, DiagonalScansRunOnlyForDiagonalTypes) {
    struct Case {
        PuzzleType type;
        int level;
        Removed removed;
    };
    const Case cases[] = {
        {PuzzleType::kOrdinaryTechnique, 0, {}},
        {PuzzleType::kDiagonalTechnique, 1, removals({{4, 5}, {4, 6}, {5, 4}, {5, 6}, {6, 4}, {6, 5}}, "1")},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(is_diagonal(k.type) ? "diagonal type" : "ordinary type");
        open_tables(k.type);
        locked_main_pattern();
        test::TraceScope trace;
        EXPECT_EQ(apply_techniques(solver), k.level);
        EXPECT_EQ(trace.removed(), k.removed);
    }
}

}  // namespace
}  // namespace kz
