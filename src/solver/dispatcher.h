// The technique ladder: the solver's notion of difficulty in one table.
//
// Each row is a technique's whole identity: its id, its family, its level,
// the units it walks (in table order) or that it searches the board as a
// whole, whether it needs the long diagonals, its search, and the names a
// reader sees (the family's short names, the row's long ones, in Japanese
// and English).  The dispatcher walks the units, passes over those whose
// summary count is below the row's minimum, and keeps the unit cache; a
// search writes the pattern it found where its caller asked for it
// (board.found_step, board/found_step.h).  A row cannot be written without its names.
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
// The pattern of the row that removed something goes to the solver's step
// log when one watches the solve (outside a trial), and nowhere otherwise.
int apply_techniques(Solver& solver);

// Forgets what earlier walks of the ladder found: a walk passes over the
// units whose searches found nothing in an earlier walk of the same solve at
// the same slots.  Each solve starts without such memories.
void forget_earlier_walks(UnitCache& cache);

// What a row walks: the nine units of one kind, a long diagonal, or the
// board as its search sees fit.
enum LadderUnits : std::uint8_t { kColumns, kRows, kBoxes, kMainDiagonal, kAntiDiagonal, kBoard };

// A technique family: its id and the short names a reader sees.
struct TechniqueFamily {
    const char* id;
    const char* ja;
    const char* en;
};

inline constexpr TechniqueFamily kLockedCandidates{"locked", "ロックされた候補", "locked candidates"};
inline constexpr TechniqueFamily kHiddenPair{"hidden_pair", "ヒドゥンペア", "hidden pair"};
inline constexpr TechniqueFamily kNakedPair{"naked_pair", "ネイキッドペア", "naked pair"};
inline constexpr TechniqueFamily kHiddenTriple{"hidden_triple", "ヒドゥントリプル", "hidden triple"};
inline constexpr TechniqueFamily kNakedTriple{"naked_triple", "ネイキッドトリプル", "naked triple"};
inline constexpr TechniqueFamily kNakedQuad{"naked_quad", "ネイキッドクアッド", "naked quad"};
inline constexpr TechniqueFamily kXWing{"x_wing", "Xウィング", "X-wing"};
inline constexpr TechniqueFamily kDiagonalPair{"diagonal_pair", "対角線のペア", "diagonal pair"};
inline constexpr TechniqueFamily kXYWing{"xy_wing", "XYウィング", "XY-wing"};
inline constexpr TechniqueFamily kXYZWing{"xyz_wing", "XYZウィング", "XYZ-wing"};
inline constexpr TechniqueFamily kWXYZWing{"wxyz_wing", "WXYZウィング", "WXYZ-wing"};
inline constexpr TechniqueFamily kSwordfish{"swordfish", "ソードフィッシュ", "swordfish"};
inline constexpr TechniqueFamily kJellyfish{"jellyfish", "ジェリーフィッシュ", "jellyfish"};

// A row's long names: the family's name with where the row looks.
struct RowNames {
    const char* ja;
    const char* en;
};

// One row of the ladder.
struct TechniqueStep {
    const char* name;  // the id: files, tests and kzgrade --explain show it
    TechniqueFamily family;
    RowNames names;
    int level;
    LadderUnits units;
    bool diagonal_only;
    int min_count;          // units missing fewer digits are passed over
    SearchFamily memo;      // whose memories of the unit cache the walk shares
    UnitSearchFn unit_search;  // for a walk of units
    BoardSearchFn board_search;  // for LadderUnits::kBoard
};

constexpr TechniqueStep unit_row(const char* name, TechniqueFamily family, int level, LadderUnits units, SearchFamily memo,
                                 int min_count, UnitSearchFn search, RowNames names) {
    const bool diagonal = units == LadderUnits::kMainDiagonal || units == LadderUnits::kAntiDiagonal;
    return {name, family, names, level, units, diagonal, min_count, memo, search, nullptr};
}
constexpr TechniqueStep board_row(const char* name, TechniqueFamily family, int level, bool diagonal_only,
                                  BoardSearchFn search, RowNames names) {
    return {name, family, names, level, LadderUnits::kBoard, diagonal_only, 0, kLockedSearch, nullptr, search};
}

// Runs one row on the board as apply_techniques does inside a walk (with the
// cache's memories when a walk is open, without them otherwise) and returns
// what its search returned: kFound, 0 or kContradiction.  What it found goes
// to board.found_step when that is set, with the unit it was found in.
int run_technique(const TechniqueStep& step, Board& board, UnitCache& cache);

inline constexpr TechniqueStep kTechniqueLadder[] = {
    unit_row("locked_column", kLockedCandidates, 1, kColumns, kLockedSearch, 2, locked_in_column,
            {"ロックされた候補（列）", "locked candidates (column)"}),
    unit_row("locked_row", kLockedCandidates, 1, kRows, kLockedSearch, 2, locked_in_row,
            {"ロックされた候補（行）", "locked candidates (row)"}),
    unit_row("locked_box", kLockedCandidates, 1, kBoxes, kLockedSearch, 2, locked_in_box,
            {"ロックされた候補（ブロック）", "locked candidates (box)"}),
    unit_row("locked_main_diagonal", kLockedCandidates, 1, kMainDiagonal, kLockedSearch, 0, locked_in_main_diagonal,
            {"ロックされた候補（右下がりの対角線）", "locked candidates (main diagonal)"}),
    unit_row("locked_anti_diagonal", kLockedCandidates, 1, kAntiDiagonal, kLockedSearch, 0, locked_in_anti_diagonal,
            {"ロックされた候補（右上がりの対角線）", "locked candidates (anti-diagonal)"}),
    unit_row("hidden_pair_column", kHiddenPair, 1, kColumns, kHiddenPairSearch, 2, hidden_pairs_in,
            {"ヒドゥンペア（列）", "hidden pair (column)"}),
    unit_row("hidden_pair_row", kHiddenPair, 1, kRows, kHiddenPairSearch, 2, hidden_pairs_in,
            {"ヒドゥンペア（行）", "hidden pair (row)"}),
    unit_row("hidden_pair_box", kHiddenPair, 1, kBoxes, kHiddenPairSearch, 2, hidden_pairs_in,
            {"ヒドゥンペア（ブロック）", "hidden pair (box)"}),
    unit_row("hidden_pair_main_diagonal", kHiddenPair, 1, kMainDiagonal, kHiddenPairSearch, 2, hidden_pairs_in_diagonal,
            {"ヒドゥンペア（右下がりの対角線）", "hidden pair (main diagonal)"}),
    unit_row("hidden_pair_anti_diagonal", kHiddenPair, 1, kAntiDiagonal, kHiddenPairSearch, 2, hidden_pairs_in_diagonal,
            {"ヒドゥンペア（右上がりの対角線）", "hidden pair (anti-diagonal)"}),
    unit_row("naked_pair_column", kNakedPair, 1, kColumns, kNakedPairSearch, 2, naked_pairs_in,
            {"ネイキッドペア（列）", "naked pair (column)"}),
    unit_row("naked_pair_row", kNakedPair, 1, kRows, kNakedPairSearch, 2, naked_pairs_in,
            {"ネイキッドペア（行）", "naked pair (row)"}),
    unit_row("naked_pair_box", kNakedPair, 1, kBoxes, kNakedPairSearch, 2, naked_pairs_in,
            {"ネイキッドペア（ブロック）", "naked pair (box)"}),
    unit_row("naked_pair_main_diagonal", kNakedPair, 1, kMainDiagonal, kNakedPairSearch, 2, naked_pairs_in,
            {"ネイキッドペア（右下がりの対角線）", "naked pair (main diagonal)"}),
    unit_row("naked_pair_anti_diagonal", kNakedPair, 1, kAntiDiagonal, kNakedPairSearch, 2, naked_pairs_in,
            {"ネイキッドペア（右上がりの対角線）", "naked pair (anti-diagonal)"}),
    unit_row("hidden_triple_column", kHiddenTriple, 1, kColumns, kHiddenTripleSearch, 3, hidden_triples_in,
            {"ヒドゥントリプル（列）", "hidden triple (column)"}),
    unit_row("hidden_triple_row", kHiddenTriple, 1, kRows, kHiddenTripleSearch, 3, hidden_triples_in,
            {"ヒドゥントリプル（行）", "hidden triple (row)"}),
    unit_row("hidden_triple_box", kHiddenTriple, 1, kBoxes, kHiddenTripleSearch, 3, hidden_triples_in,
            {"ヒドゥントリプル（ブロック）", "hidden triple (box)"}),
    unit_row("hidden_triple_main_diagonal", kHiddenTriple, 1, kMainDiagonal, kHiddenTripleSearch, 3, hidden_triples_in,
            {"ヒドゥントリプル（右下がりの対角線）", "hidden triple (main diagonal)"}),
    unit_row("hidden_triple_anti_diagonal", kHiddenTriple, 1, kAntiDiagonal, kHiddenTripleSearch, 3, hidden_triples_in,
            {"ヒドゥントリプル（右上がりの対角線）", "hidden triple (anti-diagonal)"}),
    unit_row("naked_triple_row", kNakedTriple, 1, kRows, kNakedTripleSearch, 0, naked_triples_in,
            {"ネイキッドトリプル（行）", "naked triple (row)"}),
    unit_row("naked_triple_column", kNakedTriple, 1, kColumns, kNakedTripleSearch, 0, naked_triples_in,
            {"ネイキッドトリプル（列）", "naked triple (column)"}),
    unit_row("naked_triple_box", kNakedTriple, 1, kBoxes, kNakedTripleSearch, 2, naked_triples_in,
            {"ネイキッドトリプル（ブロック）", "naked triple (box)"}),
    unit_row("naked_triple_main_diagonal", kNakedTriple, 1, kMainDiagonal, kNakedTripleSearch, 0, naked_triples_in,
            {"ネイキッドトリプル（右下がりの対角線）", "naked triple (main diagonal)"}),
    unit_row("naked_triple_anti_diagonal", kNakedTriple, 1, kAntiDiagonal, kNakedTripleSearch, 0, naked_triples_in,
            {"ネイキッドトリプル（右上がりの対角線）", "naked triple (anti-diagonal)"}),
    unit_row("naked_quad_column", kNakedQuad, 1, kColumns, kNakedQuadSearch, 0, naked_quads_in,
            {"ネイキッドクアッド（列）", "naked quad (column)"}),
    unit_row("naked_quad_row", kNakedQuad, 1, kRows, kNakedQuadSearch, 0, naked_quads_in,
            {"ネイキッドクアッド（行）", "naked quad (row)"}),
    board_row("x_wing_row", kXWing, 2, false, x_wing_row,
            {"Xウィング（行）", "X-wing (row)"}),
    board_row("x_wing_column", kXWing, 2, false, x_wing_column,
            {"Xウィング（列）", "X-wing (column)"}),
    board_row("diagonal_pair_cross", kDiagonalPair, 2, true, diagonal_pair_cross,
            {"対角線のペア（二本の対角線）", "diagonal pair (both diagonals)"}),
    board_row("diagonal_pair_line", kDiagonalPair, 2, true, diagonal_pair_line,
            {"対角線のペア（行・列）", "diagonal pair (line)"}),
    board_row("xy_wing_line", kXYWing, 2, false, xy_wing_line,
            {"XYウィング（行・列）", "XY-wing (line)"}),
    board_row("xy_wing_box_column", kXYWing, 2, false, xy_wing_box_column,
            {"XYウィング（ブロックと列）", "XY-wing (box and column)"}),
    board_row("xy_wing_box_row", kXYWing, 2, false, xy_wing_box_row,
            {"XYウィング（ブロックと行）", "XY-wing (box and row)"}),
    board_row("xy_wing_main_diagonal", kXYWing, 2, true, xy_wing_main_diagonal,
            {"XYウィング（右下がりの対角線）", "XY-wing (main diagonal)"}),
    board_row("xy_wing_anti_diagonal", kXYWing, 2, true, xy_wing_anti_diagonal,
            {"XYウィング（右上がりの対角線）", "XY-wing (anti-diagonal)"}),
    board_row("xyz_wing_row", kXYZWing, 3, false, xyz_wing_row,
            {"XYZウィング（行）", "XYZ-wing (row)"}),
    board_row("xyz_wing_column", kXYZWing, 3, false, xyz_wing_column,
            {"XYZウィング（列）", "XYZ-wing (column)"}),
    board_row("wxyz_wing_column", kWXYZWing, 3, false, wxyz_wing_column,
            {"WXYZウィング（列）", "WXYZ-wing (column)"}),
    board_row("wxyz_wing_row", kWXYZWing, 3, false, wxyz_wing_row,
            {"WXYZウィング（行）", "WXYZ-wing (row)"}),
    board_row("swordfish_row", kSwordfish, 4, false, swordfish_row,
            {"ソードフィッシュ（行）", "swordfish (row)"}),
    board_row("swordfish_column", kSwordfish, 4, false, swordfish_column,
            {"ソードフィッシュ（列）", "swordfish (column)"}),
    board_row("swordfish_row_triple", kSwordfish, 4, false, swordfish_row_triple,
            {"ソードフィッシュ（行）", "swordfish (row)"}),
    board_row("swordfish_column_triple", kSwordfish, 4, false, swordfish_column_triple,
            {"ソードフィッシュ（列）", "swordfish (column)"}),
    board_row("jellyfish_row", kJellyfish, 4, false, jellyfish_row,
            {"ジェリーフィッシュ（行）", "jellyfish (row)"}),
    board_row("jellyfish_column", kJellyfish, 4, false, jellyfish_column,
            {"ジェリーフィッシュ（列）", "jellyfish (column)"}),
};
inline constexpr int kTechniqueLadderSize = sizeof kTechniqueLadder / sizeof kTechniqueLadder[0];

constexpr bool named(const char* text) { return text != nullptr && text[0] != '\0'; }
constexpr bool every_row_named() {
    for (const TechniqueStep& step : kTechniqueLadder) {
        if (!named(step.name) || !named(step.family.id) || !named(step.family.ja) || !named(step.family.en) ||
            !named(step.names.ja) || !named(step.names.en)) {
            return false;
        }
    }
    return true;
}
static_assert(every_row_named(), "every ladder row has its id and its names in Japanese and English");

// The row of that name, or null.
const TechniqueStep* find_technique(std::string_view name);

}  // namespace kz
