// Exact solution count by depth-first search over nine sets of cells, one
// per digit: the cells where the digit may still go.  One pass over the nine
// sets finds the cells with no digit left (a dead end), with one (naked
// singles) and with two; a unit holding a digit in one cell is a hidden
// single.  Each node settles all of those before it branches on an open cell
// with the fewest digits.
#include "solver/bitboard_count.h"

#include <bit>

#include "solver/cell_sets.h"

namespace kz {

namespace {

using namespace cell_sets;

// A node: where each digit may go (a placed cell is in its own digit's set
// alone), and the cells not yet placed.
struct Node {
    Cells digit[9];
    Cells open;
};

struct Search {
    const Cells* peers;
    int units;
    int crossings;
    int limit;
    int found;
    std::uint8_t* first;
    long nodes;  // branching nodes visited
};

// Nodes a search visits before each node also checks that every digit can
// still be placed (see every_digit_placeable): almost every puzzle needs
// fewer, and then the check would only cost time.
constexpr long kNodesBeforeDigitCheck = 256;

// Places digit d (0-8) in cell i; false when d can no longer go there.
bool place(Node& n, const Search& s, int i, int d) {
    const Cells bit = cell_bit(i);
    if ((n.digit[d] & bit) == 0) return false;
    for (Cells& set : n.digit) set &= ~bit;
    n.digit[d] = (n.digit[d] & ~s.peers[i]) | bit;
    n.open &= ~bit;
    return true;
}

// The open cells with exactly two digits.
Cells two_digit_cells(const Node& n) {
    Cells once = 0, twice = 0, thrice = 0;
    for (const Cells set : n.digit) {
        const Cells open = set & n.open;
        thrice |= twice & open;
        twice |= once & open;
        once |= open;
    }
    return twice & ~thrice;
}

// Places naked and hidden singles until none is left, then removes locked
// digits while no cell has two; false on a dead end: an open cell without a
// digit, or a unit without a place for a digit.
bool settle(Node& n, const Search& s) {
    while (n.open != 0) {
        Cells once = 0, twice = 0;
        for (const Cells set : n.digit) {
            const Cells open = set & n.open;
            twice |= once & open;
            once |= open;
        }
        if ((n.open & ~once) != 0) return false;
        if (Cells naked = once & ~twice; naked != 0) {
            do {
                const int i = lowest_cell(naked);
                naked &= naked - 1;
                int d = 0;
                while (d < 9 && (n.digit[d] & cell_bit(i)) == 0) ++d;
                if (d == 9) return false;  // an earlier single took its digit
                place(n, s, i, d);
            } while (naked != 0);
            continue;
        }
        bool placed = false;
        for (int d = 0; d < 9; ++d) {
            for (int u = 0; u < s.units; ++u) {
                const Cells where = n.digit[d] & kTables.unit[u];
                if (where == 0) return false;
                if ((where & (where - 1)) == 0 && (where & n.open) != 0) {
                    place(n, s, lowest_cell(where), d);
                    placed = true;
                }
            }
        }
        if (placed) continue;
        // Where a cell with two digits is left to branch on, the search goes
        // on; else locked digits: a digit of a box confined to one line
        // through it, or of a line confined to one box, leaves the rest of
        // the other.  They are what keeps a search over few clues, and the
        // diagonals, from wandering through a large tree without solutions.
        if (two_digit_cells(n) != 0) return true;
        bool removed = false;
        for (int d = 0; d < 9; ++d) {
            Cells set = n.digit[d];
            for (int k = 0; k < s.crossings; ++k) {
                const Crossing& x = kTables.crossing[k];
                if ((set & x.shared) == 0) continue;
                if ((set & x.only_box) == 0 && (set & x.only_line) != 0) {
                    set &= ~x.only_line;
                } else if ((set & x.only_line) == 0 && (set & x.only_box) != 0) {
                    set &= ~x.only_box;
                }
            }
            if (set != n.digit[d]) {
                n.digit[d] = set;
                removed = true;
            }
        }
        if (!removed) return true;
    }
    return true;
}

// The open cell with the fewest digits (at least two, the node being
// settled), the lowest-numbered among equals.
int branch_cell(const Node& n) {
    if (const Cells two = two_digit_cells(n); two != 0) return lowest_cell(two);
    int best = -1, best_count = 10;
    for (Cells rest = n.open; rest != 0; rest &= rest - 1) {
        const int i = lowest_cell(rest);
        int count = 0;
        for (const Cells set : n.digit) count += static_cast<int>((set >> i) & 1);
        if (count < best_count) {
            best_count = count;
            best = i;
        }
    }
    return best;
}

void found_one(const Node& n, Search& s) {
    if (++s.found > 1) return;
    for (int d = 0; d < 9; ++d) {
        for (Cells rest = n.digit[d]; rest != 0; rest &= rest - 1) s.first[lowest_cell(rest)] = static_cast<std::uint8_t>(d + 1);
    }
}

// Whether the cells in `set` hold a placement of one digit once in each
// row from `row` on, in none of the columns, boxes and diagonals (bit 0 the
// main, bit 1 the anti-diagonal) it has used, and, with `diagonal`, once on
// each diagonal in the end.  Depth-first over the rows.
bool placeable_from(Cells set, int row, unsigned columns, unsigned boxes, unsigned diagonals, bool diagonal) {
    if (row == 9) return !diagonal || diagonals == 3;
    for (unsigned free = static_cast<unsigned>(set >> (9 * row)) & 0x1FF & ~columns; free != 0; free &= free - 1) {
        const int c = std::countr_zero(free);
        const unsigned box = 1u << (row / 3 * 3 + c / 3);
        const unsigned on = diagonal ? (row == c ? 1u : 0u) | (row + c == 8 ? 2u : 0u) : 0u;
        if ((boxes & box) != 0 || (diagonals & on) != 0) continue;
        if (placeable_from(set, row + 1, columns | 1u << c, boxes | box, diagonals | on, diagonal)) return true;
    }
    return false;
}

// Whether each digit can still be placed nine times, every unit once.
// Singles and locked digits see one unit or two at a time; on some puzzles
// with few clues (the diagonals above all) a digit has no placement left
// long before they notice, and without this check the search would walk
// the whole tree below.
bool every_digit_placeable(const Node& n, const Search& s) {
    for (const Cells set : n.digit) {
        if (!placeable_from(set, 0, 0, 0, 0, s.units == kUnits)) return false;
    }
    return true;
}

void explore(const Node& n, Search& s) {
    if (++s.nodes > kNodesBeforeDigitCheck && !every_digit_placeable(n, s)) return;
    const int i = branch_cell(n);
    for (int d = 0; d < 9 && s.found < s.limit; ++d) {
        if (((n.digit[d] >> i) & 1) == 0) continue;
        Node next = n;
        place(next, s, i, d);
        if (!settle(next, s)) continue;
        if (next.open == 0) {
            found_one(next, s);
        } else {
            explore(next, s);
        }
    }
}

}  // namespace

int count_solutions_by_digit_sets(const std::uint8_t clues[81], bool diagonal, int limit, std::uint8_t first[81]) {
    Search s{kTables.peers[diagonal ? 1 : 0], diagonal ? kUnits : kUnitsWithoutDiagonals,
             diagonal ? kCrossingsWithDiagonals : kCrossings, limit, 0, first, 0};
    Node n;
    for (Cells& set : n.digit) set = kAllCells;
    n.open = kAllCells;
    for (int i = 0; i < kCells; ++i) {
        if (clues[i] != 0 && !place(n, s, i, clues[i] - 1)) return 0;  // two equal clues in a unit
    }
    if (!settle(n, s)) return 0;
    if (n.open == 0) {
        found_one(n, s);
    } else {
        explore(n, s);
    }
    return s.found;
}

}  // namespace kz
