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

// For every digit d, the position mask of the cells of u that still hold d.
inline void digit_positions(const UnitCells& u, int pos[kDigits + 1]) {
    for (int d = 1; d <= kDigits; ++d) pos[d] = 0;
    for (int p = 0; p < 9; ++p) {
        for (int m = ps.cand_mask[u.cell[p]]; m != 0; m &= m - 1) pos[low_digit(m)] |= 1 << p;
    }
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
