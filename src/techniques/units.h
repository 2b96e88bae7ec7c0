// Small helpers shared by the technique scans over the units of the geometry
// table (solver/geometry.h): summary counts, the positions of every digit in
// a unit, the stripping of a cell, and the walk over the nine units of one
// kind.
//
// Cells are named by their position 0-8 in unit order; a position mask has
// bit p for position p, a digit mask bit d-1 for digit d.
#pragma once

#include "driver/puzzle_state.h"
#include "solver/candidates.h"
#include "solver/geometry.h"

namespace kz {

inline int summary_count(const UnitCells& u) { return ps.cand_count[u.summary]; }

// For every digit d, the position mask of the cells of a unit that still
// hold d, entry d of a row of this table.  Inside a technique pass the rows
// are worked out once, on first use, and then shared by every scan of the
// pass: the tables cannot change before some scan removes a candidate, and
// that scan ends the pass.  Outside a pass (a scan called on its own) every
// request works its row out afresh.
struct PositionTable {
    int of[kUnitCount][kDigits + 1];
    std::uint32_t known;  // bit k: row k is filled for the current pass
    bool in_pass;
};
inline thread_local constinit PositionTable position_table{};

// Called by the dispatcher around one walk of the ladder.
inline void begin_position_pass() {
    position_table.known = 0;
    position_table.in_pass = true;
}
inline void end_position_pass() { position_table.in_pass = false; }

// For each nine-bit digit mask, bit 9(d-1) set for each digit d it lists:
// digits 1-7 in `low`, digits 8 and 9 (as bits 0 and 9) in `high`.
struct DigitSpread {
    std::uint64_t low[kAllDigits + 1];
    std::uint64_t high[kAllDigits + 1];
    constexpr DigitSpread() : low{}, high{} {
        for (int m = 0; m <= kAllDigits; ++m) {
            for (int d = 1; d <= 7; ++d) {
                if ((m & digit_bit(d)) != 0) low[m] |= std::uint64_t{1} << (9 * (d - 1));
            }
            for (int d = 8; d <= 9; ++d) {
                if ((m & digit_bit(d)) != 0) high[m] |= std::uint64_t{1} << (9 * (d - 8));
            }
        }
    }
};
inline constexpr DigitSpread kDigitSpread{};

inline const int* unit_positions(const UnitCells& u) {
    PositionTable& t = position_table;
    const int k = static_cast<int>(&u - kGeometry.unit);
    int* pos = t.of[k];
    const bool shared = t.in_pass && ps.elimination_count == 0;
    if (shared && ((t.known >> k) & 1) != 0) return pos;
    // The nine masks transposed: each cell's mask is spread so that digit d
    // lands on bit 9(d-1) (digits 1-7 in the low word, 8 and 9 in the high
    // one), shifted by the cell's position, and the nine-bit fields are then
    // read off digit by digit.
    std::uint64_t low = 0, high = 0;
    for (int p = 0; p < 9; ++p) {
        const int m = ps.cand_mask[u.cell[p]];
        low |= kDigitSpread.low[m] << p;
        high |= kDigitSpread.high[m] << p;
    }
    for (int d = 1; d <= 7; ++d) pos[d] = static_cast<int>((low >> (9 * (d - 1))) & kAllDigits);
    pos[8] = static_cast<int>(high & kAllDigits);
    pos[9] = static_cast<int>((high >> 9) & kAllDigits);
    if (shared) t.known |= 1u << k;
    return pos;
}

// Strips the cell at position p of u down to the digits a, b, e (0 for none);
// a cell with a single candidate left is not touched.
inline void keep_only(const UnitCells& u, int p, int a, int b, int e) {
    const int s = u.cell[p];
    if (ps.cand_count[s] > 1) eliminate_except_at(s, a, b, e);
}

// Runs `search` over the nine units of one kind, table entries first_unit to
// first_unit + 8 in that order, passing over units whose summary count is
// below `min_count`, and returns the first nonzero result (a level, or
// kContradiction); 0 when every unit gave 0.
template <class Search>
inline int first_unit_hit(int first_unit, int min_count, Search search) {
    for (int k = first_unit; k < first_unit + 9; ++k) {
        const UnitCells& u = kGeometry.unit[k];
        if (summary_count(u) < min_count) continue;
        const int result = search(u);
        if (result != 0) return result;
    }
    return 0;
}

}  // namespace kz
