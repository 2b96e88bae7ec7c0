// A fast exact solution count over one position set per digit.
//
// It knows nothing of the solver's record: it takes the clues and whether
// the long diagonals are units, and gives the count and the first solution.
#pragma once

#include <cstdint>

namespace kz {

// Counts the solutions of `clues` (the 81 cells in reading order, 0 for a
// blank, 1-9 for a clue), stopping at `limit` (1 or more).  With `diagonal`
// both long diagonals are units too.  When it finds one, `first` receives
// the first solution found (digits 1-9 in reading order).
int count_solutions_by_digit_sets(const std::uint8_t clues[81], bool diagonal, int limit, std::uint8_t first[81]);

}  // namespace kz
