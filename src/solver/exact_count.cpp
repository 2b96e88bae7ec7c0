// Exact solution count by depth-first search over nine sets of cells, one
// per digit: the cells where the digit may still go (a placed cell is in
// its own digit's set alone).
//
// Each node is settled before it branches: naked singles (an open cell with
// one digit left), hidden singles (a unit with one place left for a digit)
// and locked digits (a box's digit confined to one line through it, or a
// line's to one box, clears the rest of the other), over and over until
// none applies; an open cell without a digit, or a unit without a place for
// one, ends the branch.  The locked digits are what let a search over few
// clues see early that a corner of the grid cannot be completed; without
// them it walks every completion of the rest first.
//
// A settled node branches on whichever has the fewest options: an open cell
// (its digits) or a digit of a unit (its places in the unit); a cell wins a
// tie.  Branching on places matters where every cell has three digits or
// more but some unit has a digit with two places.  Once a search has visited
// kNodesBeforeDigitCheck nodes, each node also checks that every digit can
// still be placed once in every unit (a walk over the rows), which catches
// the sets of few clues, the diagonals above all, whose contradiction no
// single unit shows.  The search stops at the limit and at the budget.
#include "solver/exact_count.h"

#include <bit>

#include "solver/cell_sets.h"

namespace kz {

namespace {

using namespace cell_sets;

struct Node {
    Cells digit[kDigits];
    Cells open;  // the cells not yet placed
};

struct Search {
    const Cells* peers;
    int units;
    int crossings;
    bool diagonal;
    int limit;
    long budget;
    int found;
    long nodes;  // branching nodes visited
    std::uint8_t* first;
};

// Nodes a search visits before each node also checks that every digit can
// still be placed (see every_digit_placeable): almost every puzzle needs
// fewer, and then the check would only cost time.
constexpr long kNodesBeforeDigitCheck = 64;

// Places digit d in cell i, which must still allow it.  Returns the digits
// whose sets it changed (bit d for digit d).
unsigned place(Node& n, const Search& s, int i, int d) {
    const Cells bit = cell_bit(i);
    unsigned changed = 1u << d;
    for (int e = 0; e < kDigits; ++e) {
        if ((n.digit[e] & bit) != 0) {
            n.digit[e] &= ~bit;
            changed |= 1u << e;
        }
    }
    n.digit[d] = (n.digit[d] & ~s.peers[i]) | bit;
    n.open &= ~bit;
    return changed;
}

// How many digits each open cell has left, as four bit planes: cell i has
// sum over k of ((plane[k] >> i) & 1) << k digits.
struct DigitCounts {
    Cells plane[4];

    explicit DigitCounts(const Node& n) : plane{} {
        for (const Cells set : n.digit) {
            Cells carry = set & n.open;
            for (int k = 0; k < 3 && carry != 0; ++k) {
                const Cells next = plane[k] & carry;
                plane[k] ^= carry;
                carry = next;
            }
            plane[3] |= carry;
        }
    }

    // The open cells with exactly `count` digits (0-9).
    Cells with(int count, Cells open) const {
        Cells cells = open;
        for (int k = 0; k < 4; ++k) cells &= ((count >> k) & 1) != 0 ? plane[k] : ~plane[k];
        return cells;
    }
};

// Places every cell that has one digit left, then every hidden single, then
// removes locked digits, until none of them applies.  False on a dead end.
// Hidden singles and locked digits are looked for only in the sets of the
// digits in `changed` (bit d for digit d), those that changed since they
// were last looked at; each change adds its digits.
bool settle(Node& n, const Search& s, unsigned changed) {
    unsigned unseen_singles = changed, unseen_locks = changed;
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
                while (d < kDigits && (n.digit[d] & cell_bit(i)) == 0) ++d;
                if (d == kDigits) return false;  // an earlier single took its digit
                const unsigned more = place(n, s, i, d);
                unseen_singles |= more;
                unseen_locks |= more;
            } while (naked != 0);
            continue;
        }
        bool placed = false;
        while (unseen_singles != 0) {
            const int d = std::countr_zero(unseen_singles);
            unseen_singles &= unseen_singles - 1;
            for (int u = 0; u < s.units; ++u) {
                const Cells where = n.digit[d] & kTables.unit[u];
                if (where == 0) return false;
                if (at_most_one(where) && (where & n.open) != 0) {
                    const unsigned more = place(n, s, lowest_cell(where), d);
                    unseen_singles |= more;
                    unseen_locks |= more;
                    placed = true;
                }
            }
        }
        if (placed) continue;
        bool removed = false;
        while (unseen_locks != 0) {
            const int d = std::countr_zero(unseen_locks);
            unseen_locks &= unseen_locks - 1;
            Cells set = n.digit[d];
            if ((set & n.open) == 0) continue;  // placed nine times
            for (int k = 0; k < s.crossings; ++k) {
                const Crossing& x = kTables.crossing[k];
                if ((set & x.shared) == 0) continue;
                if ((set & x.only_box) == 0) {
                    set &= ~x.only_line;
                } else if ((set & x.only_line) == 0) {
                    set &= ~x.only_box;
                }
            }
            if (set != n.digit[d]) {
                n.digit[d] = set;
                unseen_singles |= 1u << d;
                unseen_locks |= 1u << d;
                removed = true;
            }
        }
        if (!removed) return true;
    }
    return true;
}

// Whether the cells in `set` may hold a placement of one digit once in
// each row from `row` on, in none of the columns, boxes and diagonals (bit
// 0 the main, bit 1 the anti-diagonal) it has used, and, with `diagonal`,
// once on each diagonal in the end.  Depth-first over the rows, for at most
// `steps` cells tried: a set that has no placement may take a walk that
// grows with the factorial of its open rows, so a walk that runs out of
// steps answers yes, which only leaves the branch to the search.
bool placeable_from(Cells set, int row, unsigned columns, unsigned boxes, unsigned diagonals, bool diagonal, int& steps) {
    if (row == 9) return !diagonal || diagonals == 3;
    for (unsigned free = static_cast<unsigned>(set >> (9 * row)) & 0x1FF & ~columns; free != 0; free &= free - 1) {
        if (--steps < 0) return true;
        const int c = std::countr_zero(free);
        const unsigned box = 1u << (row / 3 * 3 + c / 3);
        const unsigned on = diagonal ? (row == c ? 1u : 0u) | (row + c == 8 ? 2u : 0u) : 0u;
        if ((boxes & box) != 0 || (diagonals & on) != 0) continue;
        if (placeable_from(set, row + 1, columns | 1u << c, boxes | box, diagonals | on, diagonal, steps)) return true;
    }
    return false;
}

// Cells a walk of placeable_from may try for one digit.
constexpr int kPlacementSteps = 256;

// Whether each digit may still be placed nine times, every unit once.
// Singles and locked digits see one unit or two at a time; on some sets of
// few clues (the diagonals above all) a digit has no placement left long
// before they notice.
bool every_digit_placeable(const Node& n, const Search& s) {
    for (const Cells set : n.digit) {
        int steps = kPlacementSteps;
        if (!placeable_from(set, 0, 0, 0, 0, s.diagonal, steps)) return false;
    }
    return true;
}

// What a settled node branches on: the digits of one cell, or the places
// of one digit in one unit.
struct Branch {
    int cell;      // -1 for places
    int digit;     // the digit whose places these are
    Cells places;  // with cell -1
};

Branch choose_branch(const Node& n, const Search& s) {
    const DigitCounts counts(n);
    int fewest = 2;
    Cells cells = counts.with(2, n.open);
    while (cells == 0 && fewest < kDigits) cells = counts.with(++fewest, n.open);
    Branch best{lowest_cell(cells), 0, 0};
    if (fewest == 2) return best;  // no unit has a digit with fewer places
    for (int d = 0; d < kDigits; ++d) {
        for (int u = 0; u < s.units; ++u) {
            const Cells where = n.digit[d] & kTables.unit[u];
            if ((where & ~n.open) != 0) continue;  // placed there
            const int places = cell_count(where);
            if (places < fewest) {
                fewest = places;
                best = Branch{-1, d, where};
                if (fewest == 2) return best;
            }
        }
    }
    return best;
}

void found_one(const Node& n, Search& s) {
    if (++s.found > 1) return;
    for (int d = 0; d < kDigits; ++d) {
        for (Cells rest = n.digit[d]; rest != 0; rest &= rest - 1) s.first[lowest_cell(rest)] = static_cast<std::uint8_t>(d + 1);
    }
}

bool stopped(const Search& s) { return s.found >= s.limit || s.nodes > s.budget; }

void explore(const Node& n, Search& s);

// Follows the node with digit d placed in cell i.
void try_placing(const Node& n, Search& s, int i, int d) {
    Node next = n;
    const unsigned changed = place(next, s, i, d);
    if (!settle(next, s, changed)) return;
    if (next.open == 0) {
        found_one(next, s);
    } else {
        explore(next, s);
    }
}

void explore(const Node& n, Search& s) {
    if (++s.nodes > s.budget) return;
    if (s.nodes > kNodesBeforeDigitCheck && !every_digit_placeable(n, s)) return;
    const Branch b = choose_branch(n, s);
    if (b.cell >= 0) {
        for (int d = 0; d < kDigits && !stopped(s); ++d) {
            if (((n.digit[d] >> b.cell) & 1) != 0) try_placing(n, s, b.cell, d);
        }
        return;
    }
    for (Cells rest = b.places; rest != 0 && !stopped(s); rest &= rest - 1) try_placing(n, s, lowest_cell(rest), b.digit);
}

}  // namespace

ExactCount count_exactly(const std::uint8_t clues[81], bool diagonal, int limit, long budget, std::uint8_t first[81]) {
    Search s{kTables.peers[diagonal ? 1 : 0],
             diagonal ? kUnits : kUnitsWithoutDiagonals,
             diagonal ? kCrossingsWithDiagonals : kCrossings,
             diagonal,
             limit,
             budget,
             0,
             0,
             first};
    Node n;
    for (Cells& set : n.digit) set = kAllCells;
    n.open = kAllCells;
    for (int i = 0; i < kCells; ++i) {
        if (clues[i] == 0) continue;
        const int d = clues[i] - 1;
        if ((n.digit[d] & cell_bit(i)) == 0) return ExactCount{0, true, 0};  // two equal clues in a unit
        place(n, s, i, d);
    }
    if (settle(n, s, (1u << kDigits) - 1)) {
        if (n.open == 0) {
            found_one(n, s);
        } else {
            explore(n, s);
        }
    }
    return ExactCount{s.found, s.nodes <= s.budget, s.nodes};
}

}  // namespace kz
