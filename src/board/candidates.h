// Candidate tables: the six primitive operations every solver part uses.
//
// A slot holds the digits still possible there as a mask, bit d-1 for digit
// d, and their number in `cand_count`; a filled cell holds none.  Summary
// slots (see geometry.h) lose a digit when it is placed in their unit.
//
// Placing a digit does the full propagation at once, so the scans never have
// to look at `puzzle_grid`: the tables alone describe the solve.  Each
// operation takes the board it changes and the digit it places or removes.
#pragma once

#include "board/board.h"
#include "core/geometry.h"

namespace kz {

// Makes the tables of board.puzzle_grid's clues, with the long diagonals as
// units when `diagonal` is set; clears placed_count.
void init_candidates(Board& board, bool diagonal);
// Places digit d in cell (r, c), removing it from every slot that sees it.
void place_digit(Board& board, int r, int c, int d);
inline void eliminate_candidate(Board& board, int i, int j, int d);
void eliminate_except(Board& board, int i, int j, int d1, int d2, int d3);
void eliminate_listed(Board& board, int i, int j, int d1, int d2, int d3);
void save_snapshot(Board& board);
void restore_snapshot(Board& board);

// The candidate string of slot [i][j] as a person reads it: position d-1 holds
// '0'+d while d is possible, '0' once it is gone, then a NUL.
void candidate_string(const Board& board, int i, int j, char text[10]);

void trace_elimination(EliminationTrace& trace, int s, int d);

// Removes one digit from slots, counting the candidates it really removed.
// The digit and the count live in the sweep, not in the board, so that they
// stay in registers while the tables are written.  A placement runs one sweep
// over the thirty-odd slots that see its cell.
struct DigitSweep {
    Board& board;
    int digit;
    int removed;

    void at(int s) {
        std::uint16_t& mask = board.cand_mask[s];
        const int bit = digit_bit(digit);
        if ((mask & bit) == 0) return;
        std::int16_t& count = board.cand_count[s];
        if (count == 0) return;
        mask = static_cast<std::uint16_t>(mask & ~bit);
        ++removed;
        board.units_losing_candidates |= kGeometry.units_through[s];
        if (--count == 0) mask = 0;
        if (board.trace != nullptr) trace_elimination(*board.trace, s, digit);
    }
};

// Removes digit d from slot s.
inline void eliminate_at(Board& board, int s, int d) {
    DigitSweep sweep{board, d, 0};
    sweep.at(s);
    board.elimination_count += sweep.removed;
}

// Removes digit d from slot [i][j].
inline void eliminate_candidate(Board& board, int i, int j, int d) { eliminate_at(board, slot_at(i, j), d); }

// The same for slot numbers: every digit but d1-d3 (0 for none), and the
// digits d1-d3 that the slot lists.
void eliminate_except_at(Board& board, int s, int d1, int d2, int d3);
void eliminate_listed_at(Board& board, int s, int d1, int d2, int d3);

}  // namespace kz
