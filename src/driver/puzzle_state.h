// The one process-wide record of a run.
//
// Everything the program knows lives in `ps`, a single static PuzzleState:
// the grids, the solver's candidate tables, its counters and flags, the
// settings read from the switch, and the solving path of the finished puzzle.
// Operations read and write its fields directly and take at most a few small
// integers, so a solver run touches nothing but this fixed block of memory and
// never allocates.
//
// Coordinates are 1-based: cell (r, c) is row r from the top, column c from the
// left; row 0 and column 0 of every grid stay 0.
//
// The candidate tables have 10 x 11 slots (solver/geometry.h draws them):
// the 81 cells and one "summary" slot per unit, listing the digits not yet
// placed in that unit.  Each slot holds a digit mask, bit d-1 for digit d,
// and beside it the number of digits it lists.
#pragma once

#include <bit>
#include <cstdint>

#include "solver/geometry.h"

namespace kz {

// Capacities of the solving path.
inline constexpr int kMoveLogSize = 80;
inline constexpr int kHintListSize = 71;

struct PuzzleState {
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

    // The single snapshot of the tables.
    std::uint16_t saved_cand_mask[kSlots];
    std::int16_t saved_cand_count[kSlots];
    int saved_placed_count;

    // Solver bookkeeping.
    int placed_count;
    int log_base;
    int current_digit;
    int solve_status;
    int elimination_count;
    int technique_applied;
    int last_level;
    int max_level;
    int technique_rounds;
    int rounds_when_solved;
    int trial_mode;
    int trial_result;
    int trial_result_when_solved;
    int target_level_pending;

    // Settings from the switch.
    int puzzle_type;
    int difficulty_level;
    char symmetry_mode;
    char minimize_mode;
    int diagonal_search;
    int saved_puzzle_type;

    // Solving path and hints.
    int move_log[kMoveLogSize];
    int hint_codes[kHintListSize];
    int hint_cells[kHintListSize];
};

// One record per thread: the program runs on one, and each worker of a
// parallel search owns its own, so attempts never share a byte of state.
extern thread_local constinit PuzzleState ps;

// Puzzle types.  7 and 8 exist only during the recording solve.
inline constexpr int kTypeOrdinaryEasy = 1;
inline constexpr int kTypeOrdinaryTechnique = 2;
inline constexpr int kTypeOrdinaryGuess = 3;
inline constexpr int kTypeDiagonalEasy = 4;
inline constexpr int kTypeDiagonalTechnique = 5;
inline constexpr int kTypeDiagonalGuess = 6;
inline constexpr int kTypeRecordOrdinary = 7;
inline constexpr int kTypeRecordDiagonal = 8;

// True for the types whose long diagonals are units (4, 5, 6 and 8).
inline bool diagonal_type(int type) {
    return type == 4 || type == 5 || type == 6 || type == 8;
}
inline bool diagonals_are_units() { return diagonal_type(ps.puzzle_type); }

// The digits listed in slot [i][j] as a mask, their number, and whether
// digit d (1-9) is among them.
inline int digit_mask(int i, int j) { return ps.cand_mask[slot_at(i, j)]; }
inline int slot_count(int i, int j) { return ps.cand_count[slot_at(i, j)]; }
inline bool holds(int i, int j, int d) { return (ps.cand_mask[slot_at(i, j)] & digit_bit(d)) != 0; }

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
