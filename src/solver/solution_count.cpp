// Exact solution count by depth-first search over digit bitmasks, always
// branching on the open cell with the fewest possible digits.  It is
// independent of the human-style solver: its job is to check that solver's
// guesses, so it shares none of its tables.
#include "solver/solution_count.h"

#include "driver/puzzle_state.h"

namespace kz {

namespace {

constexpr unsigned kAll = 0x3FEu;  // bits 1..9

struct Search {
    unsigned row_used[10], col_used[10], box_used[10], main_used, anti_used;
    int grid[10][10];
    bool diagonal;
    int found;
    int limit;
};
thread_local constinit Search search{};

unsigned used_at(int r, int c) {
    unsigned used = search.row_used[r] | search.col_used[c] | search.box_used[box_of(r, c)];
    if (search.diagonal) {
        if (r == c) used |= search.main_used;
        if (r == 10 - c) used |= search.anti_used;
    }
    return used;
}

void mark(int r, int c, unsigned bit) {
    search.row_used[r] ^= bit;
    search.col_used[c] ^= bit;
    search.box_used[box_of(r, c)] ^= bit;
    if (search.diagonal) {
        if (r == c) search.main_used ^= bit;
        if (r == 10 - c) search.anti_used ^= bit;
    }
}

void explore() {
    int best_r = 0, best_c = 0, best_n = 10;
    unsigned best_free = 0;
    for (int r = 1; r <= 9 && best_n > 1; ++r) {
        for (int c = 1; c <= 9; ++c) {
            if (search.grid[r][c] != 0) continue;
            const unsigned free = kAll & ~used_at(r, c);
            const int n = bit_count(static_cast<int>(free >> 1));  // bits 1..9
            if (n < best_n) {
                best_n = n;
                best_r = r;
                best_c = c;
                best_free = free;
                if (n <= 1) break;
            }
        }
    }
    if (best_n == 10) {  // no open cell: a solution
        ++search.found;
        return;
    }
    for (int d = 1; d <= 9 && search.found < search.limit; ++d) {
        const unsigned bit = 1u << d;
        if ((best_free & bit) == 0) continue;
        search.grid[best_r][best_c] = d;
        mark(best_r, best_c, bit);
        explore();
        mark(best_r, best_c, bit);
        search.grid[best_r][best_c] = 0;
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
            search.grid[r][c] = d;
            if (d == 0) continue;
            const unsigned bit = 1u << d;
            if (used_at(r, c) & bit) return 0;  // clues already clash
            mark(r, c, bit);
        }
    }
    explore();
    return search.found;
}

}  // namespace kz
