// Small fixture helpers shared by the tests of the level-2 to level-4 scans.
#pragma once

#include <string>
#include <vector>

#include "generate/generator.h"
#include "solver/dispatcher.h"
#include "support/fixtures.h"

namespace kz::l234 {

using Trace = std::vector<std::string>;

struct Outcome {
    int level;
    Trace removed;
};

// One cell of a fixture and the digits it holds.
struct CellDigits {
    int r, c;
    const char* digits;
};

// Every cell holds all nine digits except the listed ones, which hold exactly
// their digits; the type decides whether the diagonals are units.
inline void full_tables(const std::vector<CellDigits>& cells, int puzzle_type = 0) {
    test::reset_state();
    solver.puzzle_type = static_cast<PuzzleType>(puzzle_type);
    test::fill_tables("123456789");
    for (const auto& cell : cells) test::set_cell(cell.r, cell.c, cell.digits);
}

// Runs one scan the way the dispatcher does (elimination_count cleared) and
// records the candidates it removed, in order; a scan that found something
// gives the level of its ladder row.
inline Outcome run(int (*scan)(Board&, UnitCache&)) {
    test::TraceScope trace;
    solver.board.elimination_count = 0;
    const int found = scan(solver.board, solver.cache);
    int level = found;
    for (const TechniqueStep& step : kTechniqueLadder) {
        if (step.scan == scan && found > 0) level = step.level;
    }
    return {level, trace.removed()};
}

// Every cell holds every digit but `d`; every summary slot is full.  The fish
// fixtures then add d exactly where a test wants it.
inline void fish_tables(int d) {
    test::reset_state();
    std::string digits;
    for (int k = 1; k <= 9; ++k) {
        if (k != d) digits += static_cast<char>('0' + k);
    }
    test::fill_tables(digits.c_str());
}

inline void add_digit(int d, int r, int c) {
    test::set_cell(r, c, (test::cell_digits(r, c) + static_cast<char>('0' + d)).c_str());
}

inline void drop_digit(int d, int r, int c) {
    std::string s = test::cell_digits(r, c);
    const std::size_t at = s.find(static_cast<char>('0' + d));
    if (at != std::string::npos) s.erase(at, 1);
    test::set_cell(r, c, s.c_str());
}

// Adds d to row r at the listed columns, or to column c at the listed rows.
inline void in_row(int d, int r, const std::vector<int>& cols) {
    for (int c : cols) add_digit(d, r, c);
}
inline void in_col(int d, int c, const std::vector<int>& rows) {
    for (int r : rows) add_digit(d, r, c);
}

// Zeroes a cell's count but leaves its mask: the position scans still see
// its candidates, yet no elimination can change it.  This breaks the table
// invariant on purpose; it is the only way to make a second pattern with the
// same lines survive an earlier pattern that removed nothing.
inline void freeze(int r, int c) { solver.board.cand_count[slot_at(r, c)] = 0; }

}  // namespace kz::l234
