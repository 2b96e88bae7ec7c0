// Exact solution count by depth-first search over digit bitmasks, always
// branching on the open cell with the fewest possible digits.  It is
// independent of the human-style solver: its job is to check that solver's
// guesses, so it shares none of its tables, only the geometry.
#include "solver/solution_count.h"

#include <cstring>

#include "driver/puzzle_state.h"
#include "solver/geometry.h"

namespace kz {

namespace {

struct Search {
    unsigned used[kUnitCount];  // digits placed in each unit, bit d-1 for digit d
    int grid[kSlots];           // by cell slot; 0 for an open cell
    int first[kSlots];          // the first solution found
    bool diagonal;
    int found;
    int limit;
};
thread_local constinit Search search{};

unsigned used_at(int s) {
    const CellUnits& u = kGeometry.units_of[s];
    unsigned used = search.used[u.column] | search.used[u.row] | search.used[u.box];
    if (search.diagonal) {
        if (u.main != kNoUnit) used |= search.used[u.main];
        if (u.anti != kNoUnit) used |= search.used[u.anti];
    }
    return used;
}

void mark(int s, unsigned bit) {
    const CellUnits& u = kGeometry.units_of[s];
    search.used[u.column] ^= bit;
    search.used[u.row] ^= bit;
    search.used[u.box] ^= bit;
    if (search.diagonal) {
        if (u.main != kNoUnit) search.used[u.main] ^= bit;
        if (u.anti != kNoUnit) search.used[u.anti] ^= bit;
    }
}

void explore() {
    int best = -1, best_n = 10;
    unsigned best_free = 0;
    for (int r = 1; r <= 9 && best_n > 1; ++r) {
        for (const std::uint8_t s : row_unit(r).cell) {
            if (search.grid[s] != 0) continue;
            const unsigned free = kAllDigits & ~used_at(s);
            const int n = bit_count(static_cast<int>(free));
            if (n < best_n) {
                best_n = n;
                best = s;
                best_free = free;
                if (n <= 1) break;
            }
        }
    }
    if (best_n == 10) {  // no open cell: a solution
        if (++search.found == 1) std::memcpy(search.first, search.grid, sizeof search.first);
        return;
    }
    for (int d = 1; d <= 9 && search.found < search.limit; ++d) {
        const unsigned bit = static_cast<unsigned>(digit_bit(d));
        if ((best_free & bit) == 0) continue;
        search.grid[best] = d;
        mark(best, bit);
        explore();
        mark(best, bit);
        search.grid[best] = 0;
    }
}

}  // namespace

int count_solutions(int limit) {
    search = Search{};
    search.diagonal = diagonals_are_units();
    search.limit = limit;
    for (int r = 1; r <= 9; ++r) {
        for (int c = 1; c <= 9; ++c) {
            const int d = ps.puzzle_grid[r][c];
            const int s = slot_at(r, c);
            search.grid[s] = d;
            if (d == 0) continue;
            const unsigned bit = static_cast<unsigned>(digit_bit(d));
            if (used_at(s) & bit) return 0;  // clues already clash
            mark(s, bit);
        }
    }
    explore();
    return search.found;
}

bool first_solution(int grid[10][10]) {
    if (search.found == 0) return false;
    for (int r = 1; r <= 9; ++r) {
        for (int c = 1; c <= 9; ++c) grid[r][c] = search.first[slot_at(r, c)];
    }
    return true;
}

}  // namespace kz
