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

// Removes ps.current_digit from slot [i][j].  Inline: every placement makes
// about thirty of these calls, and the solver runs after every removal.
inline void eliminate_candidate(int i, int j) {
    if (ps.cand_count[i][j] == 0) return;
    const int d = ps.current_digit;
    char* digits = ps.cand_table[i][j];
    if (digits[d - 1] == '0') return;
    digits[d - 1] = '0';
    ++ps.elimination_count;
    if (--ps.cand_count[i][j] == 0) std::memcpy(digits, "000000000", kCandLength);
    if (elimination_trace != nullptr) trace_elimination(i, j, d);
}

}  // namespace kz
