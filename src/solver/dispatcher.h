// The technique ladder: the solver's notion of difficulty in one table.
//
// Each row names a technique and carries everything the solver knows of it:
// its level, the units it walks (in table order) or that it searches the
// board as a whole, whether it needs the long diagonals, and its search.
// The dispatcher walks the units, passes over those whose summary count is
// below the row's minimum, and keeps the unit cache; a search only reports
// that it found something.
#pragma once

#include <string_view>

#include "solver/solver.h"
#include "solver/unit_cache.h"
#include "techniques/techniques.h"

namespace kz {

// Tries the rows easiest first on the solver's board and returns the level of
// the first one that removed a candidate, or 0; kContradiction when a search
// met candidates no solution can satisfy.  The cache carries what earlier
// walks of the same solve found.
int apply_techniques(Solver& solver);

// Forgets what earlier walks of the ladder found: a walk passes over the
// units whose searches found nothing in an earlier walk of the same solve at
// the same slots.  Each solve starts without such memories.
void forget_earlier_walks(UnitCache& cache);

// What a row walks: the nine units of one kind, a long diagonal, or the
// board as its search sees fit.
enum LadderUnits : std::uint8_t { kColumns, kRows, kBoxes, kMainDiagonal, kAntiDiagonal, kBoard };

// One row of the ladder.
struct TechniqueStep {
    const char* name;
    int level;
    LadderUnits units;
    bool diagonal_only;
    int min_count;          // units missing fewer digits are passed over
    SearchFamily family;    // whose memories of the unit cache the walk shares
    UnitSearchFn unit_search;  // for a walk of units
    BoardSearchFn board_search;  // for LadderUnits::kBoard
};

constexpr TechniqueStep unit_row(const char* name, int level, LadderUnits units, SearchFamily family, int min_count,
                                 UnitSearchFn search) {
    const bool diagonal = units == LadderUnits::kMainDiagonal || units == LadderUnits::kAntiDiagonal;
    return {name, level, units, diagonal, min_count, family, search, nullptr};
}
constexpr TechniqueStep board_row(const char* name, int level, bool diagonal_only, BoardSearchFn search) {
    return {name, level, LadderUnits::kBoard, diagonal_only, 0, kLockedSearch, nullptr, search};
}

// Runs one row on the board as apply_techniques does inside a walk (with the
// cache's memories when a walk is open, without them otherwise) and returns
// what its search returned: kFound, 0 or kContradiction.
int run_technique(const TechniqueStep& step, Board& board, UnitCache& cache);

inline constexpr TechniqueStep kTechniqueLadder[] = {
    unit_row("locked_column", 1, kColumns, kLockedSearch, 2, locked_in_column),
    unit_row("locked_row", 1, kRows, kLockedSearch, 2, locked_in_row),
    unit_row("locked_box", 1, kBoxes, kLockedSearch, 2, locked_in_box),
    unit_row("locked_main_diagonal", 1, kMainDiagonal, kLockedSearch, 0, locked_in_main_diagonal),
    unit_row("locked_anti_diagonal", 1, kAntiDiagonal, kLockedSearch, 0, locked_in_anti_diagonal),
    unit_row("hidden_pair_column", 1, kColumns, kHiddenPairSearch, 2, hidden_pairs_in),
    unit_row("hidden_pair_row", 1, kRows, kHiddenPairSearch, 2, hidden_pairs_in),
    unit_row("hidden_pair_box", 1, kBoxes, kHiddenPairSearch, 2, hidden_pairs_in),
    unit_row("hidden_pair_main_diagonal", 1, kMainDiagonal, kHiddenPairSearch, 2, hidden_pairs_in_diagonal),
    unit_row("hidden_pair_anti_diagonal", 1, kAntiDiagonal, kHiddenPairSearch, 2, hidden_pairs_in_diagonal),
    unit_row("naked_pair_column", 1, kColumns, kNakedPairSearch, 2, naked_pairs_in),
    unit_row("naked_pair_row", 1, kRows, kNakedPairSearch, 2, naked_pairs_in),
    unit_row("naked_pair_box", 1, kBoxes, kNakedPairSearch, 2, naked_pairs_in),
    unit_row("naked_pair_main_diagonal", 1, kMainDiagonal, kNakedPairSearch, 2, naked_pairs_in),
    unit_row("naked_pair_anti_diagonal", 1, kAntiDiagonal, kNakedPairSearch, 2, naked_pairs_in),
    unit_row("hidden_triple_column", 1, kColumns, kHiddenTripleSearch, 3, hidden_triples_in),
    unit_row("hidden_triple_row", 1, kRows, kHiddenTripleSearch, 3, hidden_triples_in),
    unit_row("hidden_triple_box", 1, kBoxes, kHiddenTripleSearch, 3, hidden_triples_in),
    unit_row("hidden_triple_main_diagonal", 1, kMainDiagonal, kHiddenTripleSearch, 3, hidden_triples_in),
    unit_row("hidden_triple_anti_diagonal", 1, kAntiDiagonal, kHiddenTripleSearch, 3, hidden_triples_in),
    unit_row("naked_triple_row", 1, kRows, kNakedTripleSearch, 0, naked_triples_in),
    unit_row("naked_triple_column", 1, kColumns, kNakedTripleSearch, 0, naked_triples_in),
    unit_row("naked_triple_box", 1, kBoxes, kNakedTripleSearch, 2, naked_triples_in),
    unit_row("naked_triple_main_diagonal", 1, kMainDiagonal, kNakedTripleSearch, 0, naked_triples_in),
    unit_row("naked_triple_anti_diagonal", 1, kAntiDiagonal, kNakedTripleSearch, 0, naked_triples_in),
    unit_row("naked_quad_column", 1, kColumns, kNakedQuadSearch, 0, naked_quads_in),
    unit_row("naked_quad_row", 1, kRows, kNakedQuadSearch, 0, naked_quads_in),
    board_row("x_wing_row", 2, false, x_wing_row),
    board_row("x_wing_column", 2, false, x_wing_column),
    board_row("diagonal_pair_cross", 2, true, diagonal_pair_cross),
    board_row("diagonal_pair_line", 2, true, diagonal_pair_line),
    board_row("xy_wing_line", 2, false, xy_wing_line),
    board_row("xy_wing_box_column", 2, false, xy_wing_box_column),
    board_row("xy_wing_box_row", 2, false, xy_wing_box_row),
    board_row("xy_wing_main_diagonal", 2, true, xy_wing_main_diagonal),
    board_row("xy_wing_anti_diagonal", 2, true, xy_wing_anti_diagonal),
    board_row("xyz_wing_row", 3, false, xyz_wing_row),
    board_row("xyz_wing_column", 3, false, xyz_wing_column),
    board_row("wxyz_wing_column", 3, false, wxyz_wing_column),
    board_row("wxyz_wing_row", 3, false, wxyz_wing_row),
    board_row("swordfish_row", 4, false, swordfish_row),
    board_row("swordfish_column", 4, false, swordfish_column),
    board_row("swordfish_row_triple", 4, false, swordfish_row_triple),
    board_row("swordfish_column_triple", 4, false, swordfish_column_triple),
    board_row("jellyfish_row", 4, false, jellyfish_row),
    board_row("jellyfish_column", 4, false, jellyfish_column),
};
inline constexpr int kTechniqueLadderSize = sizeof kTechniqueLadder / sizeof kTechniqueLadder[0];

// The row of that name, or null.
const TechniqueStep* find_technique(std::string_view name);

}  // namespace kz
