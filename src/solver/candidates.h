// Candidate tables: the six primitive operations every solver part uses.
//
// A slot holds the digits still possible there as a mask, bit d-1 for digit
// d, and their number in `cand_count`; a filled cell holds none.  Summary
// slots (see geometry.h) lose a digit when it is placed in their unit.
//
// Placing a digit does the full propagation at once, so the scans never have
// to look at `puzzle_grid`: the tables alone describe the solve.  Every
// operation acts on `ps.current_digit`, which callers store just before the
// call.
#pragma once

#include "driver/puzzle_state.h"
#include "solver/geometry.h"

namespace kz {

void init_candidates();
void place_digit(int r, int c);
inline void eliminate_candidate(int i, int j);
void eliminate_except(int i, int j, int d1, int d2, int d3);
void eliminate_listed(int i, int j, int d1, int d2, int d3);
void save_snapshot();
void restore_snapshot();

// The candidate string of slot [i][j] as a person reads it: position d-1 holds
// '0'+d while d is possible, '0' once it is gone, then a NUL.
void candidate_string(int i, int j, char text[10]);

// Developer trace of effective eliminations.  Null in normal runs; tests and
// the solving tool point it at a buffer to see which candidates a scan
// removed and in which order.  One per thread, so that a thread tracing its
// own solve never sees the attempts other threads make meanwhile.
struct EliminationTrace {
    static constexpr int kCapacity = 512;
    int count;
    int slot_row[kCapacity];
    int slot_col[kCapacity];
    int digit[kCapacity];
};
extern thread_local constinit EliminationTrace* elimination_trace;
void trace_elimination(int s, int d);

// The units holding a slot that lost a candidate since the caller last
// cleared it: to an elimination always, to a placement while
// note_units_losing_candidates is set (the sweeps of clue removal's
// placements, which have no use for it, run without).
extern thread_local constinit std::uint32_t units_losing_candidates;
extern thread_local constinit bool note_units_losing_candidates;

// Removes one digit from slots, counting the candidates it really removed.
// The digit and the count live in the sweep, not in `ps`, so that they stay
// in registers while the tables are written.  A placement runs one sweep
// over the thirty-odd slots that see its cell.
struct DigitSweep {
    int digit;
    int removed;

    void at(int s) {
        std::uint16_t& mask = ps.cand_mask[s];
        const int bit = digit_bit(digit);
        if ((mask & bit) == 0) return;
        std::int16_t& count = ps.cand_count[s];
        if (count == 0) return;
        mask = static_cast<std::uint16_t>(mask & ~bit);
        ++removed;
        units_losing_candidates |= kGeometry.units_through[s];
        if (--count == 0) mask = 0;
        if (elimination_trace != nullptr) trace_elimination(s, digit);
    }
};

// Removes ps.current_digit from slot s.
inline void eliminate_at(int s) {
    DigitSweep sweep{ps.current_digit, 0};
    sweep.at(s);
    ps.elimination_count += sweep.removed;
}

// Removes ps.current_digit from slot [i][j].
inline void eliminate_candidate(int i, int j) { eliminate_at(slot_at(i, j)); }

// The same for slot numbers.
void eliminate_except_at(int s, int d1, int d2, int d3);
void eliminate_listed_at(int s, int d1, int d2, int d3);

}  // namespace kz
