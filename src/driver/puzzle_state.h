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
// The candidate tables have 10 x 11 slots.  Besides the 81 cells they carry one
// "summary" slot per unit, listing the digits not yet placed in that unit:
//
//     [0][c]  column c        [r][0]  row r         [b][10]  box b
//     [0][0]  main diagonal   [0][10] anti-diagonal
//
// Boxes are numbered down the columns of boxes (box 2 is rows 4-6, columns
// 1-3), because the summary slot [b][10] is addressed by that number.  The
// technique scans, on the other hand, walk the boxes in reading order (left to
// right across each band); `reading_box_slot` converts between the two.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

namespace kz {

inline constexpr int kDigits = 9;
inline constexpr int kSlotRows = 10;   // index 0 plus rows 1-9
inline constexpr int kSlotCols = 11;   // index 0, columns 1-9, box column 10
inline constexpr int kBoxColumn = 10;  // second index of the box summaries [b][10]
inline constexpr int kAntiColumn = 10; // second index of the anti-diagonal summary [0][10]
inline constexpr int kCandLength = 10; // nine characters and the NUL

// Capacities of the solving path.
inline constexpr int kMoveLogSize = 80;
inline constexpr int kHintListSize = 71;

struct PuzzleState {
    // Grids.
    int puzzle_grid[10][10];
    int solution_grid[10][10];
    int work_grid[10][10];
    int clue_count;

    // Candidate tables with their unit summary slots.
    char cand_table[kSlotRows][kSlotCols][kCandLength];
    int cand_count[kSlotRows][kSlotCols];

    // The single snapshot of the tables.
    char saved_cand_table[kSlotRows][kSlotCols][kCandLength];
    int saved_cand_count[kSlotRows][kSlotCols];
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

// Box of cell (r, c) in the summary numbering (down the columns of boxes).
inline int box_of(int r, int c) { return 3 * ((c - 1) / 3) + (r - 1) / 3 + 1; }

// First row and column of box b minus one, in the summary numbering.
inline int box_row_offset(int b) { return 3 * ((b - 1) % 3); }
inline int box_col_offset(int b) { return 3 * ((b - 1) / 3); }

// Box k of the reading order (left to right across bands): its offsets and
// the summary box number that addresses its slot [.][10].
inline int reading_box_row_offset(int k) { return 3 * ((k - 1) / 3); }
inline int reading_box_col_offset(int k) { return 3 * ((k - 1) % 3); }
inline int reading_box_slot(int k) { return 3 * ((k - 1) % 3) + (k - 1) / 3 + 1; }

// Offset of the band or stack that holds line position p (1-9).
inline int third_offset(int p) { return 3 * ((p - 1) / 3); }

// Candidate-string access: digit d (1-9) is possible in slot [i][j].
inline bool holds(int i, int j, int d) { return ps.cand_table[i][j][d - 1] != '0'; }

// A set of digits (bit d-1 for digit d) or of unit positions, nine bits.
inline constexpr int kAllDigits = 0x1FF;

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

// The digits listed in slot [i][j] as a mask, bit d-1 for digit d.  Read
// eight characters at once: XOR with '0' leaves 0 for an eliminated digit and
// 1-9 for a listed one, adding 0x7F sets the top bit of exactly the non-zero
// bytes (no carry crosses a byte), and one multiplication gathers those eight
// top bits into the low byte.  The ninth character is tested on its own.
inline int digit_mask(int i, int j) {
    const char* digits = ps.cand_table[i][j];
    std::uint64_t bytes;
    std::memcpy(&bytes, digits, sizeof bytes);
    bytes ^= 0x3030303030303030u;
    bytes = (bytes + 0x7F7F7F7F7F7F7F7Fu) & 0x8080808080808080u;
    const auto first_eight = static_cast<int>(((bytes >> 7) * 0x0102040810204080u) >> 56);
    return first_eight | (digits[8] != '0' ? 0x100 : 0);
}

}  // namespace kz
