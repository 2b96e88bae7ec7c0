// The board: the grids of a puzzle and the solver's candidate tables.
//
// A Board is a plain value.  Whoever holds one (a solver, a generator's
// attempt, a test) passes it to the operations that read or change it; the
// primitives of board/candidates.h are the only code that writes its tables.
//
// Coordinates are 1-based: cell (r, c) is row r from the top, column c from the
// left; row 0 and column 0 of every grid stay 0.
//
// The candidate tables have 10 x 11 slots (core/geometry.h draws them):
// the 81 cells and one "summary" slot per unit, listing the digits not yet
// placed in that unit.  Each slot holds a digit mask, bit d-1 for digit d,
// and beside it the number of digits it lists.
#pragma once

#include <bit>
#include <cstdint>

#include "board/found_step.h"
#include "core/geometry.h"

namespace kz {

// Developer trace of effective eliminations.  Unset in normal runs; tests and
// the solving tool point a board at one to see which candidates a scan
// removed and in which order.
struct EliminationTrace {
    static constexpr int kCapacity = 512;
    int count;
    int slot_row[kCapacity];
    int slot_col[kCapacity];
    int digit[kCapacity];
};

struct Board {
    // Grids.
    int puzzle_grid[10][10];
    int solution_grid[10][10];
    int work_grid[10][10];
    int clue_count;

    // Candidate tables with their unit summary slots, indexed by slot number
    // (slot_at(i, j)): the digits a slot lists, and how many.  A filled cell
    // lists none.
    std::uint16_t cand_mask[kSlots];
    std::int16_t cand_count[kSlots];
    int placed_count;

    // The single snapshot of the tables.
    std::uint16_t saved_cand_mask[kSlots];
    std::int16_t saved_cand_count[kSlots];
    int saved_placed_count;

    // Candidates removed since the caller last cleared the count.
    int elimination_count;
    // Whether the long diagonals are units, set when the tables are made.
    bool diagonal;

    // The units holding a slot that lost a candidate since the caller last
    // cleared it: to an elimination always, to a placement while
    // note_units_losing_candidates is set (the sweeps of clue removal's
    // placements, which have no use for it, run without).
    std::uint32_t units_losing_candidates;
    bool note_units_losing_candidates;

    // Where effective eliminations are traced, or null.
    EliminationTrace* trace;
    // Where a technique search writes the pattern that removed something,
    // or null (board/found_step.h).
    FoundStep* found_step;
};

// The digits listed in slot [i][j] as a mask, their number, and whether
// digit d (1-9) is among them.
inline int digit_mask(const Board& b, int i, int j) { return b.cand_mask[slot_at(i, j)]; }
inline int slot_count(const Board& b, int i, int j) { return b.cand_count[slot_at(i, j)]; }
inline bool holds(const Board& b, int i, int j, int d) { return (b.cand_mask[slot_at(i, j)] & digit_bit(d)) != 0; }

// How many digits or positions a nine-bit mask names.  A table, because a
// portable build has no population-count instruction to lean on and the
// scans ask this in their innermost loops.
struct BitCounts {
    unsigned char of[kAllDigits + 1];
    constexpr BitCounts() : of{} {
        for (int m = 0; m <= kAllDigits; ++m) of[m] = static_cast<unsigned char>(std::popcount(static_cast<unsigned>(m)));
    }
};
inline constexpr BitCounts kBitCounts{};
inline int bit_count(int mask) { return kBitCounts.of[mask & kAllDigits]; }

// Lowest and highest digit of a non-empty digit mask.
inline int low_digit(int mask) { return std::countr_zero(static_cast<unsigned>(mask)) + 1; }
inline int high_digit(int mask) { return 32 - std::countl_zero(static_cast<unsigned>(mask)); }

// Lowest and highest position of a non-empty position mask.
inline int low_position(int mask) { return std::countr_zero(static_cast<unsigned>(mask)); }
inline int high_position(int mask) { return 31 - std::countl_zero(static_cast<unsigned>(mask)); }

}  // namespace kz
