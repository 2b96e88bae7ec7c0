// Small helpers shared by the technique searches over the units of the
// geometry table (core/geometry.h): summary counts, the positions of every
// digit in a unit, and the stripping of a cell.
//
// Cells are named by their position 0-8 in unit order; a position mask has
// bit p for position p, a digit mask bit d-1 for digit d.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

#include "board/board.h"
#include "board/candidates.h"
#include "core/geometry.h"

namespace kz {

inline int summary_count(const Board& board, const UnitCells& u) { return board.cand_count[u.summary]; }

// For every digit d, the position mask of the cells of a unit that still
// hold d, entry d of a row of this table.  Inside a technique pass the rows
// are worked out once, on first use, and then shared by every scan of the
// pass: the tables cannot change before some scan removes a candidate, and
// that scan ends the pass.  A row also serves the later passes of the same
// solve until a slot of its unit changes (the solver's unit cache).  Outside
// a pass (a scan called on its own), or once a scan has removed something,
// every request works its row out afresh and the row is no longer known.
// Entries kTwoPlaceDigits and kThreePlaceDigits of a row list, as a digit
// mask, the digits with exactly two and exactly three positions in the unit.
inline constexpr int kTwoPlaceDigits = kDigits + 1;
inline constexpr int kThreePlaceDigits = kDigits + 2;
inline constexpr int kPositionRow = kDigits + 3;
struct PositionTable {
    int of[kUnitCount][kPositionRow];
    std::uint32_t known;  // bit k: row k holds unit k's positions at the tables of this pass
    bool in_pass;
};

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

// For each position mask, bit 0 set when it holds two positions and bit 16
// when it holds three: shifted by d-1 and gathered over the digits, the
// digit masks of a row's entries kTwoPlaceDigits and kThreePlaceDigits.
struct PlaceCounts {
    int of[kAllDigits + 1];
    constexpr PlaceCounts() : of{} {
        for (int m = 0; m <= kAllDigits; ++m) {
            int n = 0;
            for (int p = 0; p < 9; ++p) n += (m >> p) & 1;
            of[m] = n == 2 ? 1 : n == 3 ? 1 << 16 : 0;
        }
    }
};
inline constexpr PlaceCounts kPlaceCounts{};

// Whether the rows now in the table may be shared: inside a pass, before any
// scan has removed something.
inline bool position_rows_shared(const Board& board, const PositionTable& t) {
    return t.in_pass && board.elimination_count == 0;
}

inline const int* unit_positions(const Board& board, PositionTable& t, const UnitCells& u) {
    const int k = static_cast<int>(&u - kGeometry.unit);
    int* pos = t.of[k];
    const bool shared = position_rows_shared(board, t);
    if (shared && ((t.known >> k) & 1) != 0) return pos;
    // The nine masks transposed: each cell's mask is spread so that digit d
    // lands on bit 9(d-1) (digits 1-7 in the low word, 8 and 9 in the high
    // one), shifted by the cell's position, and the nine-bit fields are then
    // read off digit by digit.
    std::uint64_t low = 0, high = 0;
    for (int p = 0; p < 9; ++p) {
        const int m = board.cand_mask[u.cell[p]];
        low |= kDigitSpread.low[m] << p;
        high |= kDigitSpread.high[m] << p;
    }
    for (int d = 1; d <= 7; ++d) pos[d] = static_cast<int>((low >> (9 * (d - 1))) & kAllDigits);
    pos[8] = static_cast<int>(high & kAllDigits);
    pos[9] = static_cast<int>((high >> 9) & kAllDigits);
    int places = 0;
    for (int d = 1; d <= kDigits; ++d) places |= kPlaceCounts.of[pos[d]] << (d - 1);
    pos[kTwoPlaceDigits] = places & kAllDigits;
    pos[kThreePlaceDigits] = places >> 16;
    if (shared) {
        t.known |= 1u << k;
    } else {
        t.known &= ~(1u << k);
    }
    return pos;
}

// Strips the cell at position p of u down to the digits a, b, e (0 for none);
// a cell with a single candidate left is not touched.
inline void keep_only(Board& board, const UnitCells& u, int p, int a, int b, int e) {
    const int s = u.cell[p];
    if (board.cand_count[s] > 1) eliminate_except_at(board, s, a, b, e);
}

}  // namespace kz
