// The unit cache of a solve: what one walk of the technique ladder leaves
// for the next, so that a walk passes over the unit searches that cannot
// find anything new, and the positions of the digits of a unit are worked
// out once per walk.
//
// It changes no result: a solve with the cache and one without it (`unused`)
// leave the same tables and grading values.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

#include "board/board.h"
#include "core/geometry.h"
#include "techniques/positions.h"

namespace kz {

// The unit searches whose "found nothing" is remembered from one walk of the
// ladder to the next within a solve.  A search of one unit reads only the
// slots of the units it depends on (the unit itself; for the locked
// candidates also the boxes a line crosses, or the lines through a box), so
// as long as none of those slots changes it finds nothing again.  Most walks after the first of a solve follow a
// single elimination, which touches three or four units: the rest are
// passed over.  Families search disjoint units, so one bit per unit serves
// all the rows of a family (columns, rows, boxes, diagonals).
enum SearchFamily : int {
    kLockedSearch,
    kHiddenPairSearch,
    kNakedPairSearch,
    kHiddenTripleSearch,
    kNakedTripleSearch,
    kNakedQuadSearch,
    kSearchFamilyCount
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
    std::uint32_t nothing[kSearchFamilyCount];  // bit k: unit k's search found nothing at these tables
    std::uint16_t mask[kSlots];  // the tables at the start of the last walk
    std::int16_t count[kSlots];
};

// What the walks of the ladder keep from one to the next within a solve: the
// position rows of the current walk and the searches remembered to find
// nothing.  Owned by the solver; the dispatcher reads and notes the
// memories, the searches see only the position rows.  With `unused` set
// (by the cache's own test) every walk works without it: no memories, no
// shared rows.
struct UnitCache {
    PositionTable positions;
    UnitMemo memo;
    bool unused = false;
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
    for (int f = kLockedSearch + 1; f < kSearchFamilyCount; ++f) m.nothing[f] &= ~changed;
}

// Called by the dispatcher around one walk of the ladder.
inline void begin_position_pass(const Board& board, UnitCache& cache) {
    if (cache.unused) return;
    cache.positions.in_pass = true;
    drop_changed_units(board, cache);
}
inline void end_position_pass(UnitCache& cache) { cache.positions.in_pass = false; }

}  // namespace kz
