// The exact solution count that kzgrade and kzprint run on every puzzle they
// read, and the acceptance test of kzgen's guess puzzles.
//
// It knows nothing of the solver's record: it takes the clues and whether
// the long diagonals are units, and gives the count and the first solution.
// A puzzle from a file may be built to make a search slow, so the count
// runs within a budget of nodes; one that uses it up is reported as not
// counted, never as a count.
#pragma once

#include <cstdint>

namespace kz {

// Branching nodes the count may visit before it gives up.  No public puzzle
// and no line the climbs of bench/climb_count.py found comes near: the most
// any of them needed is in docs/performance.md.
inline constexpr long kCountNodeBudget = 500'000;

struct ExactCount {
    int found;     // solutions found, at most the limit
    bool counted;  // false: the budget ran out first, and `found` means nothing
    long nodes;    // branching nodes visited
};

// Counts the solutions of `clues` (the 81 cells in reading order, 0 for a
// blank, 1-9 for a clue), stopping at `limit` (1 or more) or after `budget`
// nodes.  With `diagonal` both long diagonals are units too.  When it finds
// one, `first` receives the first solution found (digits 1-9 in reading
// order).
ExactCount count_exactly(const std::uint8_t clues[81], bool diagonal, int limit, long budget, std::uint8_t first[81]);

}  // namespace kz
