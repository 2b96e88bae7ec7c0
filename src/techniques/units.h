// Small helpers shared by the technique scans over the units of the geometry
// table (core/geometry.h): summary counts, the positions of every digit in
// a unit, the stripping of a cell, and the walk over the nine units of one
// kind.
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
// solve until a slot of its unit changes (see drop_changed_units).  Outside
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

// The unit searches whose "found nothing" is remembered from one walk of the
// ladder to the next within a solve.  A search of one unit reads only the
// slots of the units it depends on (the unit itself; for the locked
// candidates also the boxes a line crosses, or the lines through a box), so
// as long as none of those slots changes it finds nothing again.  Most walks after the first of a solve follow a
// single elimination, which touches three or four units: the rest are
// passed over.  Families search disjoint units, so one bit per unit serves
// all the scans of a family (columns, rows, boxes, diagonals).
enum UnitSearch : int {
    kLockedSearch,
    kHiddenPairSearch,
    kNakedPairSearch,
    kHiddenTripleSearch,
    kNakedTripleSearch,
    kNakedQuadSearch,
    kUnitSearchCount
};

// For each unit the locked searches that read its slots: a line's own search
// and those of the boxes it crosses, a box's own and those of the lines
// through it.  (The units whose searches read a slot are the units that
// hold it, kGeometry.units_through.)
struct UnitReach {
    std::uint32_t locked[kUnitCount];
    constexpr UnitReach() : locked{} {
        for (int u = 0; u < kUnitCount; ++u) {
            const UnitCells& unit = kGeometry.unit[u];
            locked[u] |= 1u << u;
            for (const std::uint8_t s : unit.cell) {
                const CellUnits& through = kGeometry.units_of[s];
                if (u >= kFirstBoxUnit && u < kMainDiagonalUnit) {
                    locked[u] |= (1u << through.row) | (1u << through.column);
                    if (through.main != kNoUnit) locked[u] |= 1u << through.main;
                    if (through.anti != kNoUnit) locked[u] |= 1u << through.anti;
                } else {
                    locked[u] |= 1u << through.box;
                }
            }
        }
    }
};
inline constexpr UnitReach kUnitReach{};

struct UnitMemo {
    std::uint32_t nothing[kUnitSearchCount];  // bit k: unit k's search found nothing at these tables
    std::uint16_t mask[kSlots];  // the tables at the start of the last walk
    std::int16_t count[kSlots];
};

// What the scans of a solve keep from one to the next: the position rows of
// the current walk and the searches remembered to find nothing.  Owned by
// the solver, passed to every scan.
struct UnitCache {
    PositionTable positions;
    UnitMemo memo;
};

// Forgets every remembered search and position row; a solve starts with
// none.
inline void forget_unit_searches(UnitCache& cache) {
    for (std::uint32_t& bits : cache.memo.nothing) bits = 0;
    cache.positions.known = 0;
}

// Four slots of a table read as one word.
inline std::uint64_t four_slots(const void* first) {
    std::uint64_t word;
    std::memcpy(&word, first, sizeof word);
    return word;
}

// The units with a slot that differs from the tables of the last walk, whose
// memories and position rows are dropped; the changed slots are copied into
// the kept tables.
// Slots are compared four at a time (a mask word and a count word), the
// last two one by one.
//
// A locked search that found nothing reads the other units' slots only to see
// that they do not list a confined digit; while slots only lose candidates,
// as they do from one walk of a solve to the next, that stays so, and the
// search depends on its own unit alone.  A slot that gained a candidate or
// a count (the tables put back after a trial) drops every locked search
// that reads its unit.
inline void drop_changed_units(const Board& board, UnitCache& cache) {
    UnitMemo& m = cache.memo;
    std::uint32_t changed = 0, grown = 0;
    constexpr int kWhole = kSlots / 4 * 4;
    for (int s = 0; s < kWhole; s += 4) {
        const std::uint64_t masks = four_slots(&board.cand_mask[s]);
        const std::uint64_t counts = four_slots(&board.cand_count[s]);
        const std::uint64_t diff = (masks ^ four_slots(&m.mask[s])) | (counts ^ four_slots(&m.count[s]));
        if (diff == 0) continue;
        for (int k = s; k < s + 4; ++k) {
            if (m.mask[k] == board.cand_mask[k] && m.count[k] == board.cand_count[k]) continue;
            changed |= kGeometry.units_through[k];
            if ((board.cand_mask[k] & ~m.mask[k]) != 0 || board.cand_count[k] > m.count[k]) grown |= kGeometry.units_through[k];
        }
        std::memcpy(&m.mask[s], &masks, sizeof masks);
        std::memcpy(&m.count[s], &counts, sizeof counts);
    }
    for (int s = kWhole; s < kSlots; ++s) {
        if (m.mask[s] == board.cand_mask[s] && m.count[s] == board.cand_count[s]) continue;
        changed |= kGeometry.units_through[s];
        if ((board.cand_mask[s] & ~m.mask[s]) != 0 || board.cand_count[s] > m.count[s]) grown |= kGeometry.units_through[s];
        m.mask[s] = board.cand_mask[s];
        m.count[s] = board.cand_count[s];
    }
    if (changed == 0) return;
    cache.positions.known &= ~changed;
    std::uint32_t locked = changed;
    for (std::uint32_t bits = grown; bits != 0; bits &= bits - 1) locked |= kUnitReach.locked[std::countr_zero(bits)];
    m.nothing[kLockedSearch] &= ~locked;
    for (int f = kLockedSearch + 1; f < kUnitSearchCount; ++f) m.nothing[f] &= ~changed;
}

// Called by the dispatcher around one walk of the ladder.
inline void begin_position_pass(const Board& board, UnitCache& cache) {
    cache.positions.in_pass = true;
    drop_changed_units(board, cache);
}
inline void end_position_pass(UnitCache& cache) { cache.positions.in_pass = false; }

// Runs `search` on unit k inside a walk, after the memories have been read
// into `nothing` (bit k: nothing to find), and notes a search that found
// nothing there.
template <class Search>
inline int search_and_note(const Board& board, int k, Search search, std::uint32_t& nothing) {
    const int result = search(kGeometry.unit[k]);
    if (result == 0 && board.elimination_count == 0) nothing |= 1u << k;
    return result;
}

// Runs `search` on unit k of the geometry table, or, inside a walk, passes
// over a unit whose search found nothing at the same slots.
template <UnitSearch kFamily, class Search>
inline int remembered_search(const Board& board, UnitCache& cache, int k, Search search) {
    if (!cache.positions.in_pass) return search(kGeometry.unit[k]);
    std::uint32_t& nothing = cache.memo.nothing[kFamily];
    if (((nothing >> k) & 1) != 0) return 0;
    return search_and_note(board, k, search, nothing);
}

// Strips the cell at position p of u down to the digits a, b, e (0 for none);
// a cell with a single candidate left is not touched.
inline void keep_only(Board& board, const UnitCells& u, int p, int a, int b, int e) {
    const int s = u.cell[p];
    if (board.cand_count[s] > 1) eliminate_except_at(board, s, a, b, e);
}

// Runs `search` over the nine units of one kind, table entries first_unit to
// first_unit + 8 in that order, passing over units whose summary count is
// below `min_count` and those whose search is remembered to find nothing
// (remembered_search), and returns the first nonzero result (a level, or
// kContradiction); 0 when every unit gave 0.
template <UnitSearch kFamily, class Search>
inline int first_unit_hit(const Board& board, UnitCache& cache, int first_unit, int min_count, Search search) {
    if (!cache.positions.in_pass) {
        for (int k = first_unit; k < first_unit + 9; ++k) {
            const UnitCells& u = kGeometry.unit[k];
            if (summary_count(board, u) < min_count) continue;
            const int result = search(u);
            if (result != 0) return result;
        }
        return 0;
    }
    std::uint32_t nothing = cache.memo.nothing[kFamily];
    int result = 0;
    for (int k = first_unit; k < first_unit + 9 && result == 0; ++k) {
        if (summary_count(board, kGeometry.unit[k]) < min_count) continue;
        if (((nothing >> k) & 1) != 0) continue;
        result = search_and_note(board, k, search, nothing);
    }
    cache.memo.nothing[kFamily] = nothing;
    return result;
}

}  // namespace kz
