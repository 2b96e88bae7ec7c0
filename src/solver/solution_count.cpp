// Solution searches independent of the human-style solver: their job is to
// check that solver's guesses, so they share none of its tables, only the
// geometry.  The exact count is the search over digit sets
// (solver/exact_count.h); the bounded search for another solution, here,
// goes depth-first over per-cell digit masks.  Each node settles every naked
// single (a cell with one possible digit) and every hidden single (a digit
// with one possible cell in a unit) before it branches on the open cell with
// the fewest possible digits.
#include "solver/solution_count.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include "core/geometry.h"
#include "solver/exact_count.h"
#include "solver/solver.h"

namespace kz {

namespace {

// The 81 cells are numbered 0-80 in reading order here; the tables below
// translate them to and from the geometry's slots.
inline constexpr int kCells = 81;
inline constexpr int kMaxPeers = 32;

struct CountTables {
    std::uint8_t slot[kCells];
    std::uint8_t cell_of_slot[kSlots];
    std::uint8_t unit_cells[kUnitCount][9];
    // The cells sharing a unit with each cell, without and with the diagonals.
    std::uint8_t peers[2][kCells][kMaxPeers];
    std::uint8_t peer_count[2][kCells];

    constexpr CountTables() : slot{}, cell_of_slot{}, unit_cells{}, peers{}, peer_count{} {
        for (int i = 0; i < kCells; ++i) {
            slot[i] = static_cast<std::uint8_t>(slot_at(i / 9 + 1, i % 9 + 1));
            cell_of_slot[slot[i]] = static_cast<std::uint8_t>(i);
        }
        for (int u = 0; u < kUnitCount; ++u) {
            for (int p = 0; p < 9; ++p) unit_cells[u][p] = cell_of_slot[kGeometry.unit[u].cell[p]];
        }
        for (int with_diagonals = 0; with_diagonals < 2; ++with_diagonals) {
            const int units = with_diagonals ? kUnitCount : kMainDiagonalUnit;
            for (int i = 0; i < kCells; ++i) {
                bool peer[kCells]{};
                for (int u = 0; u < units; ++u) {
                    bool holds = false;
                    for (int p = 0; p < 9; ++p) holds = holds || unit_cells[u][p] == i;
                    if (!holds) continue;
                    for (int p = 0; p < 9; ++p) peer[unit_cells[u][p]] = true;
                }
                peer[i] = false;
                int n = 0;
                for (int j = 0; j < kCells; ++j) {
                    if (peer[j]) peers[with_diagonals][i][n++] = static_cast<std::uint8_t>(j);
                }
                peer_count[with_diagonals][i] = static_cast<std::uint8_t>(n);
            }
        }
    }
};
inline constexpr CountTables kTables{};

// One node of the search: the possible digits of each cell (a placed cell
// keeps the bit of its digit), which cells are placed, and how many are open.
struct Node {
    std::uint16_t mask[kCells];
    bool placed[kCells];
    int open;
};

struct Search {
    Node board[kCells + 1];        // board[k] is the node at depth k
    std::uint8_t pending[kCells];   // cells reduced to one digit, not yet placed
    std::uint8_t first[kCells];     // the first solution found
    const std::uint8_t (*peers)[kMaxPeers];
    const std::uint8_t* peer_count;
    int units;
    int found;
    int limit;
    long budget;  // nodes the search may still visit
};
// The cell-by-cell search's work area, some 20 KiB: thread-local because it
// is the calling thread's own scratch memory, whatever solver asked, and
// nothing in it outlasts a call.
thread_local constinit Search search{};
constexpr long kUnlimited = 1L << 62;

// Places every pending cell and each one that drops to a single digit on the
// way, removing the digit from the cell's peers.  False when a cell loses
// its last digit.
bool place_pending(Node& b, int n) {
    while (n > 0) {
        const int c = search.pending[--n];
        if (b.placed[c]) continue;
        const std::uint16_t bit = b.mask[c];
        b.placed[c] = true;
        --b.open;
        const std::uint8_t* peer = search.peers[c];
        for (int k = search.peer_count[c]; k-- > 0;) {
            const int p = peer[k];
            std::uint16_t m = b.mask[p];
            if ((m & bit) == 0) continue;
            m = static_cast<std::uint16_t>(m & ~bit);
            if (m == 0) return false;
            b.mask[p] = m;
            if ((m & (m - 1)) == 0) search.pending[n++] = static_cast<std::uint8_t>(p);
        }
    }
    return true;
}

// Settles naked and hidden singles until none is left.  False on a
// contradiction: a cell without digits or a unit missing a digit.
bool settle(Node& b, int n) {
    for (;;) {
        if (!place_pending(b, n)) return false;
        if (b.open == 0) return true;
        n = 0;
        for (int u = 0; u < search.units; ++u) {
            const std::uint8_t* cell = kTables.unit_cells[u];
            unsigned once = 0, twice = 0, done = 0;
            for (int p = 0; p < 9; ++p) {
                const unsigned m = b.mask[cell[p]];
                twice |= once & m;
                once |= m;
                if (b.placed[cell[p]]) done |= m;
            }
            if (once != static_cast<unsigned>(kAllDigits)) return false;
            unsigned single = once & ~twice & ~done;
            while (single != 0) {
                const unsigned bit = single & (0u - single);
                single ^= bit;
                for (int p = 0; p < 9; ++p) {
                    const int c = cell[p];
                    if ((b.mask[c] & bit) == 0) continue;
                    // A cell holding two hidden singles keeps the first; the
                    // unit then misses the second digit on the next scan.
                    b.mask[c] = static_cast<std::uint16_t>(bit);
                    search.pending[n++] = static_cast<std::uint8_t>(c);
                    break;
                }
            }
            // Place before the next unit so that its counts stay exact.
            if (n > 0) break;
        }
        if (n == 0) return true;
    }
}

void explore(int depth) {
    if (--search.budget < 0) return;
    const Node& b = search.board[depth];
    if (b.open == 0) {
        if (++search.found == 1) {
            for (int i = 0; i < kCells; ++i) {
                search.first[i] = static_cast<std::uint8_t>(std::countr_zero(static_cast<unsigned>(b.mask[i])) + 1);
            }
        }
        return;
    }
    int best = -1, best_n = 10;
    for (int i = 0; i < kCells && best_n > 2; ++i) {
        if (b.placed[i]) continue;
        const int n = std::popcount(static_cast<unsigned>(b.mask[i]));
        if (n < best_n) {
            best_n = n;
            best = i;
        }
    }
    unsigned free = b.mask[best];
    while (free != 0 && search.found < search.limit && search.budget >= 0) {
        const unsigned bit = free & (0u - free);
        free ^= bit;
        Node& next = search.board[depth + 1];
        next = b;
        next.mask[best] = static_cast<std::uint16_t>(bit);
        search.pending[0] = static_cast<std::uint8_t>(best);
        if (settle(next, 1)) explore(depth + 1);
    }
}

// Sets up a search that stops at `limit` solutions or after `budget` nodes.
void start_search(bool diagonal, int limit, long budget) {
    const int with_diagonals = diagonal ? 1 : 0;
    search.peers = kTables.peers[with_diagonals];
    search.peer_count = kTables.peer_count[with_diagonals];
    search.units = with_diagonals ? kUnitCount : kMainDiagonalUnit;
    search.found = 0;
    search.limit = limit;
    search.budget = budget;
}

// Node 0 holding the clues of puzzle_grid, pending and not yet placed.
// Returns the number of clues.
int place_clues_on_board(Solver& solver) {
    Node& b = search.board[0];
    b.open = kCells;
    int n = 0;
    for (int i = 0; i < kCells; ++i) {
        const int d = solver.board.puzzle_grid[i / 9 + 1][i % 9 + 1];
        b.placed[i] = false;
        b.mask[i] = static_cast<std::uint16_t>(d == 0 ? kAllDigits : digit_bit(d));
        if (d != 0) search.pending[n++] = static_cast<std::uint8_t>(i);
    }
    return n;
}

// Whether the first solution found keeps the clues and holds every digit
// once in every unit.
bool first_is_a_solution(Solver& solver) {
    for (int i = 0; i < kCells; ++i) {
        const int clue = solver.board.puzzle_grid[i / 9 + 1][i % 9 + 1];
        if (clue != 0 && clue != search.first[i]) return false;
    }
    for (int u = 0; u < search.units; ++u) {
        int digits = 0;
        for (const std::uint8_t cell : kTables.unit_cells[u]) digits |= digit_bit(search.first[cell]);
        if (digits != kAllDigits) return false;
    }
    return true;
}

}  // namespace

bool other_solution_found(Solver& solver, const int row[], const int col[], int n, long budget) {
    start_search(diagonals_are_units(solver), 1, budget);
    // Node 0 is the solver's tables: its filled cells hold the solution's
    // digits, already cleared from their peers.  What the search finds is
    // checked against the clues and the units all the same.
    Node& base = search.board[0];
    base.open = 0;
    for (int i = 0; i < kCells; ++i) {
        const int s = kTables.slot[i];
        base.placed[i] = solver.board.cand_count[s] == 0;
        if (base.placed[i]) {
            base.mask[i] = static_cast<std::uint16_t>(digit_bit(solver.board.solution_grid[i / 9 + 1][i % 9 + 1]));
        } else {
            base.mask[i] = solver.board.cand_mask[s];
            ++base.open;
        }
    }
    for (int k = 0; k < n; ++k) {
        const int cell = 9 * (row[k] - 1) + col[k] - 1;
        bool named_before = false;
        for (int j = 0; j < k; ++j) named_before = named_before || (row[j] == row[k] && col[j] == col[k]);
        if (base.placed[cell] || named_before) continue;
        Node& next = search.board[1];
        next = base;
        int pending = 0;
        // Cells named before k keep the solution's digit: a solution that
        // differs there was looked for already.
        for (int j = 0; j < k; ++j) {
            const int fixed = 9 * (row[j] - 1) + col[j] - 1;
            if (next.placed[fixed]) continue;
            next.mask[fixed] = static_cast<std::uint16_t>(digit_bit(solver.board.solution_grid[row[j]][col[j]]));
            search.pending[pending++] = static_cast<std::uint8_t>(fixed);
        }
        const unsigned other = next.mask[cell] & ~static_cast<unsigned>(digit_bit(solver.board.solution_grid[row[k]][col[k]]));
        if (other == 0) continue;
        next.mask[cell] = static_cast<std::uint16_t>(other);
        if ((other & (other - 1)) == 0) search.pending[pending++] = static_cast<std::uint8_t>(cell);
        if (settle(next, pending)) explore(1);
        if (search.found > 0) return first_is_a_solution(solver);
        if (search.budget < 0) return false;
    }
    return false;
}

bool rectangle_swap_found(Solver& solver, const int row[], const int col[], int n) {
    const auto& sol = solver.board.solution_grid;
    const auto& clue = solver.board.puzzle_grid;
    const bool diagonal = diagonals_are_units(solver);
    auto open = [&](int r, int c) { return clue[r][c] == 0 && !(diagonal && (r == c || r + c == 10)); };
    for (int k = 0; k < n; ++k) {
        const int r1 = row[k], c1 = col[k];
        if (!open(r1, c1)) continue;
        int row_of_digit[10];  // in column c1
        for (int r = 1; r <= 9; ++r) row_of_digit[sol[r][c1]] = r;
        const int a = sol[r1][c1];
        for (int c2 = 1; c2 <= 9; ++c2) {
            if (c2 == c1 || !open(r1, c2)) continue;
            const int r2 = row_of_digit[sol[r1][c2]];
            if (sol[r2][c2] != a || !open(r2, c1) || !open(r2, c2)) continue;
            if (((r1 - 1) / 3 == (r2 - 1) / 3) != ((c1 - 1) / 3 == (c2 - 1) / 3)) return true;
        }
    }
    return false;
}

namespace {

// The clues of the solver's puzzle grid in reading order.
void read_clues(const Solver& solver, std::uint8_t clues[kCells]) {
    for (int i = 0; i < kCells; ++i) clues[i] = static_cast<std::uint8_t>(solver.board.puzzle_grid[i / 9 + 1][i % 9 + 1]);
}

int count_within(Solver& solver, int limit, long budget) {
    std::uint8_t clues[kCells];
    read_clues(solver, clues);
    const ExactCount count = count_exactly(clues, diagonals_are_units(solver), limit, budget, solver.counted.first);
    solver.counted.found = count.counted ? count.found : 0;
    return count.counted ? count.found : kNotCounted;
}

}  // namespace

int count_solutions(Solver& solver, int limit) {
    solver.counted.found = 0;
    if (limit <= 0) {
        // Nothing is searched; a grid already full of clues that do not
        // clash is its own solution.
        start_search(diagonals_are_units(solver), limit, kUnlimited);
        const int n = place_clues_on_board(solver);
        const Node& b = search.board[0];
        if (n < kCells) return 0;
        for (int i = 0; i < kCells; ++i) {
            for (int k = 0; k < search.peer_count[i]; ++k) {
                if (b.mask[search.peers[i][k]] == b.mask[i]) return 0;
            }
        }
        read_clues(solver, solver.counted.first);
        solver.counted.found = 1;
        return 1;
    }
    return count_within(solver, limit, kUnlimited);
}

int count_solutions_within_budget(Solver& solver, int limit) {
    if (limit <= 0) return count_solutions(solver, limit);
    return count_within(solver, limit, kCountNodeBudget);
}

int count_solutions_cell_by_cell(Solver& solver, int limit, long budget) {
    start_search(diagonals_are_units(solver), limit, budget);
    const int n = place_clues_on_board(solver);
    // Placing the clues finds any two equal digits in one unit: the second
    // loses its last digit.
    if (settle(search.board[0], n)) explore(0);
    solver.counted.found = search.budget < 0 ? 0 : search.found;
    std::memcpy(solver.counted.first, search.first, sizeof solver.counted.first);
    return search.budget < 0 ? -1 : search.found;
}

bool first_solution(const Solver& solver, int grid[10][10]) {
    if (solver.counted.found == 0) return false;
    for (int i = 0; i < kCells; ++i) grid[i / 9 + 1][i % 9 + 1] = solver.counted.first[i];
    return true;
}

}  // namespace kz
