// What a technique search found, as a value: the cells of its pattern with
// the part each plays, and the digits the pattern is about.
//
// A search removes candidates as it tests a pattern and ends at the first
// pattern that removed something; only then, when the board's caller asked
// for it (board.found_step set, as board.trace is for the removals), does it
// write that pattern there.  A board without one keeps nothing: the
// generator's solves and the trial then pay one test of a pointer the
// search already holds, once per technique round, and nothing inside the
// scans' loops.  The ladder row and the removals are added by the caller:
// the dispatcher knows the row and the unit, the board's trace the removals
// in their order.
#pragma once

#include <cstdint>

#include "core/geometry.h"

namespace kz {

// The part a cell plays in a pattern.
enum class CellRole : std::uint8_t {
    kLocked,  // locked candidates: the cells of the unit that hold the digit
    kSubset,  // naked and hidden subsets, the pairs through the diagonals: the subset's cells
    kBase,    // fish: the digit's cells on the base lines
    kPivot,   // wings: the pivot
    kPincer,  // wings: a pincer (wing)
};

struct PatternCell {
    std::uint8_t slot;
    CellRole role;
};

struct FoundStep {
    static constexpr int kCellCapacity = 16;  // a jellyfish: four lines of four cells
    int cell_count;
    PatternCell cell[kCellCapacity];
    int digits;  // digit mask of the pattern's digits (a fish's or a lock's one digit, a subset's digits, a wing's z)
    int unit;    // the unit a unit search found it in (geometry index), -1 for a board search
};

// Starts a step: no cells yet, the given digits.
inline FoundStep& start_step(FoundStep& step, int digits) {
    step.cell_count = 0;
    step.digits = digits;
    step.unit = -1;
    return step;
}

inline void add_cell(FoundStep& step, int slot, CellRole role) {
    if (step.cell_count < FoundStep::kCellCapacity) step.cell[step.cell_count++] = {static_cast<std::uint8_t>(slot), role};
}

// The cells of u at the positions of a position mask, in unit order.
inline void add_unit_cells(FoundStep& step, const UnitCells& u, int positions, CellRole role) {
    for (int p = 0; p < 9; ++p) {
        if ((positions & (1 << p)) != 0) add_cell(step, u.cell[p], role);
    }
}

}  // namespace kz
