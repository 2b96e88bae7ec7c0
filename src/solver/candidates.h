// Candidate tables: the six primitive operations every solver part uses.
//
// A cell slot's string holds '0'+d at position d-1 while digit d is possible
// and '0' once it is gone; a filled cell reads "000000000".  The counts in
// `cand_count` always equal the number of non-'0' characters.  Summary slots
// (see puzzle_state.h) lose a digit when it is placed in their unit.
//
// Placing a digit does the full propagation at once, so the scans never have
// to look at `puzzle_grid`: the tables alone describe the solve.  Every
// operation acts on `ps.current_digit`, which callers store just before the
// call.
#pragma once

#include <cstring>

#include "driver/puzzle_state.h"

namespace kz {

void init_candidates();
void place_digit(int r, int c);
inline void eliminate_candidate(int i, int j);
void eliminate_except(int i, int j, int d1, int d2, int d3);
void eliminate_listed(int i, int j, int d1, int d2, int d3);
void save_snapshot();
void restore_snapshot();

// Developer trace of effective eliminations.  Null in normal runs; tests and
// the solving tool point it at a buffer to see which candidates a scan
// removed and in which order.
struct EliminationTrace {
    static constexpr int kCapacity = 512;
    int count;
    int slot_row[kCapacity];
    int slot_col[kCapacity];
    int digit[kCapacity];
};
extern EliminationTrace* elimination_trace;
void trace_elimination(int i, int j, int d);

inline constexpr char kNoDigits[kCandLength] = "000000000";

// Removes one digit from slots, counting the candidates it really removed.
// The digit and the count live in the sweep, not in `ps`: a store into a
// candidate string may alias any field of the record, so reading them from
// `ps` would reload them after every store.  A placement runs one sweep over
// the thirty-odd slots that see its cell.
struct DigitSweep {
    int digit;
    int removed;

    void at(int i, int j) {
        int& count = ps.cand_count[i][j];
        if (count == 0) return;
        char* digits = ps.cand_table[i][j];
        if (digits[digit - 1] == '0') return;
        digits[digit - 1] = '0';
        ++removed;
        if (--count == 0) std::memcpy(digits, kNoDigits, kCandLength);
        if (elimination_trace != nullptr) trace_elimination(i, j, digit);
    }
};

// Removes ps.current_digit from slot [i][j].
inline void eliminate_candidate(int i, int j) {
    DigitSweep sweep{ps.current_digit, 0};
    sweep.at(i, j);
    ps.elimination_count += sweep.removed;
}

}  // namespace kz
