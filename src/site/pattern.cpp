/*
 * Finds, for each elimination step of a solving path, the cells that justify it, given just the
 * technique's name and the candidates removed. add_patterns replays the path on a Board of values
 * and candidates, and pattern_of picks a search by technique family. The searches work backwards:
 * they look for cells that form the named pattern and would cause those removals, and they return
 * the first match or an empty list. The replay has to follow the path in order, since a pattern
 * exists only among the candidates left at its step.
 */
#include "site/pattern.h"

#include <bit>

namespace kz::site {

namespace {

// Cells are 0-80, row-major.
using Unit = std::vector<int>;

// A filled cell has a value and no candidates. place() keeps this, and the searches rely on it
// when they test candidates alone.
struct Board {
    bool diagonal;
    int value[81] = {};
    int cand[81] = {};  // bit d-1 for digit d, on empty cells

    // An unknown kind gives no units, so a search over it finds nothing.
    std::vector<Unit> units(const std::string& kind) const {
        std::vector<Unit> out;
        if (kind == "row" || kind == "column" || kind == "box") {
            for (int k = 0; k < 9; ++k) {
                Unit u;
                for (int i = 0; i < 9; ++i) {
                    if (kind == "row") u.push_back(k * 9 + i);
                    if (kind == "column") u.push_back(i * 9 + k);
                    // Box k and place i in it: k = 4, i = 5 gives (3 + 1) * 9 + 3 + 2 = 41, in the
                    // middle box.
                    if (kind == "box") u.push_back((k / 3 * 3 + i / 3) * 9 + k % 3 * 3 + i % 3);
                }
                out.push_back(u);
            }
        } else if (kind == "main_diagonal" || kind == "anti_diagonal") {
            Unit u;
            for (int i = 0; i < 9; ++i) u.push_back(kind == "main_diagonal" ? i * 9 + i : i * 9 + 8 - i);
            out.push_back(u);
        }
        return out;
    }
    // A cell does not see itself. On a diagonal board two cells of the same diagonal see each
    // other as well.
    bool sees(int a, int b) const {
        if (a == b) return false;
        const int ra = a / 9, ca = a % 9, rb = b / 9, cb = b % 9;
        if (ra == rb || ca == cb || (ra / 3 == rb / 3 && ca / 3 == cb / 3)) return true;
        if (!diagonal) return false;
        return (ra == ca && rb == cb) || (ra + ca == 8 && rb + cb == 8);
    }
    void place(int cell, int d) {
        value[cell] = d;
        cand[cell] = 0;
        for (int o = 0; o < 81; ++o) {
            // The digit goes from the cells seen, which is how naked and hidden sets come about
            // later in the replay.
            if (sees(cell, o)) cand[o] &= ~(1 << (d - 1));
        }
    }
};

bool has(const std::vector<int>& cells, int cell) {
    for (const int c : cells) {
        if (c == cell) return true;
    }
    return false;
}

// Calls f for every k-element subset of {0..n-1} as a bit mask, until f says stop.
template <typename F>
bool each_subset(int n, int k, F f) {
    // Masks are tried in rising order, so the subset with the lowest mask wins when several fit.
    // With n = 9 there are 512 to go through.
    for (int m = 0; m < (1 << n); ++m) {
        if (std::popcount(static_cast<unsigned>(m)) == k && f(m)) return true;
    }
    return false;
}

// Strips the family, an underscore and a closing "_triple": with "_box_triple" after the family,
// the result is "box".
std::string unit_kind(const std::string& t, const std::string& family) {
    std::string rest = t.substr(family.size());
    if (!rest.empty() && rest[0] == '_') rest.erase(0, 1);
    if (rest.size() > 7 && rest.compare(rest.size() - 7, 7, "_triple") == 0) rest.erase(rest.size() - 7);
    return rest;
}

// Looks for a unit where all places left for d see all the removed cells: wherever d goes in it,
// the removals hold.
std::vector<int> locked_pattern(const Board& b, const std::string& kind, const std::vector<int>& removed, int d) {
    for (const Unit& u : b.units(kind)) {
        std::vector<int> cells;
        bool fits = true;
        for (const int c : u) {
            if (!(b.cand[c] & (1 << (d - 1)))) continue;
            // A removed cell inside the unit would itself be a place for d, so that unit proves
            // nothing.
            if (has(removed, c)) fits = false;
            for (const int r : removed) fits = fits && b.sees(c, r);
            cells.push_back(c);
        }
        if (fits && cells.size() >= 2) return cells;
    }
    return {};
}

// Looks for n open cells of one unit that hold n digits between them. Those digits are used up
// there, so they can go from the unit's other cells, which is why the removed cells have to lie in
// the unit but outside the set.
std::vector<int> naked_pattern(const Board& b, const std::string& kind, const std::vector<int>& removed, int digits, int n) {
    for (const Unit& u : b.units(kind)) {
        bool holds_all = true;
        for (const int r : removed) holds_all = holds_all && has(u, r);
        if (!holds_all) continue;
        Unit open;
        for (const int c : u) {
            if (b.value[c] == 0 && !has(removed, c)) open.push_back(c);
        }
        std::vector<int> found;
        each_subset(static_cast<int>(open.size()), n, [&](int m) {
            int joint = 0;
            std::vector<int> cells;
            for (std::size_t i = 0; i < open.size(); ++i) {
                if (m & (1 << i)) {
                    joint |= b.cand[open[i]];
                    cells.push_back(open[i]);
                }
            }
            // Two cells {2,5} and {2,5} join to two digits and fit a pair; {2,5} and {2,7} join to
            // three and do not. The digits removed must be among the joint ones.
            if (std::popcount(static_cast<unsigned>(joint)) != n || (joint & digits) != digits) return false;
            found = cells;
            return true;
        });
        if (!found.empty()) return found;
    }
    return {};
}

// The reverse of naked_pattern: n digits confined to n cells of a unit, with the removals inside
// those cells.
std::vector<int> hidden_pattern(const Board& b, const std::string& kind, const std::vector<int>& removed, int digits, int n) {
    for (const Unit& u : b.units(kind)) {
        bool holds_all = true;
        for (const int r : removed) holds_all = holds_all && has(u, r);
        if (!holds_all) continue;
        std::vector<int> found;
        each_subset(9, n, [&](int set) {
            // The set's own digits stay in its cells, so a digit that was removed cannot belong to
            // it.
            if (set & digits) return false;
            std::vector<int> cells;
            for (const int c : u) {
                if (b.cand[c] & set) cells.push_back(c);
            }
            if (static_cast<int>(cells.size()) != n) return false;
            for (const int r : removed) {
                if (!has(cells, r)) return false;
            }
            found = cells;
            return true;
        });
        if (!found.empty()) return found;
    }
    return {};
}

// A fish on n base lines: the places for d in them fall into n cross lines, so d can go from the
// rest of those. Any base other than "row" means columns.
std::vector<int> fish_pattern(const Board& b, const std::string& base, const std::vector<int>& removed, int d, int n) {
    const int bit = 1 << (d - 1);
    const bool rows = base == "row";
    auto cover = [&](int cell) { return rows ? cell % 9 : cell / 9; };
    auto line = [&](int cell) { return rows ? cell / 9 : cell % 9; };
    std::vector<int> found;
    each_subset(9, n, [&](int lines) {
        int covers = 0;
        std::vector<int> cells;
        for (int c = 0; c < 81; ++c) {
            if (!(b.cand[c] & bit) || !(lines & (1 << line(c)))) continue;
            // Removals lie outside the base lines, so a removed cell within them rules this choice
            // out.
            if (has(removed, c)) return false;
            covers |= 1 << cover(c);
            cells.push_back(c);
        }
        // With rows 2 and 6 holding d only in columns 3 and 7, the cover has two bits and fits n =
        // 2; a third column would break it.
        if (std::popcount(static_cast<unsigned>(covers)) != n) return false;
        for (int k = 0; k < 9; ++k) {
            if (!(lines & (1 << k))) continue;
            int count = 0;
            for (const int c : cells) count += line(c) == k;
            // A base line with a single place for d would be a placement rather than part of a
            // fish, and an empty one adds nothing.
            if (count < 2) return false;
        }
        for (const int r : removed) {
            if (!(covers & (1 << cover(r)))) return false;
        }
        found = cells;
        return true;
    });
    return found;
}

// XY-wing (pivot {x,y}) and XYZ-wing (pivot {x,y,z}, seen by the removals
// too): the pivot and two pincers {x,z} and {y,z} that every removal sees.
std::vector<int> wing_pattern(const Board& b, const std::vector<int>& removed, int z, bool xyz) {
    const int zbit = 1 << (z - 1);
    std::vector<int> pincers;
    for (int c = 0; c < 81; ++c) {
        // The pincers are sought first: two candidates, one of them z, and in view of all removed
        // cells.
        if (std::popcount(static_cast<unsigned>(b.cand[c])) != 2 || !(b.cand[c] & zbit) || has(removed, c)) continue;
        bool sees_all = true;
        for (const int r : removed) sees_all = sees_all && b.sees(c, r);
        if (sees_all) pincers.push_back(c);
    }
    for (std::size_t i = 0; i < pincers.size(); ++i) {
        for (std::size_t j = i + 1; j < pincers.size(); ++j) {
            const int a = pincers[i], c = pincers[j];
            const int x = b.cand[a] & ~zbit, y = b.cand[c] & ~zbit;
            // With the same other digit the two would be a naked pair, not the ends of a wing.
            if (x == y) continue;
            const int want = xyz ? (x | y | zbit) : (x | y);
            for (int pivot = 0; pivot < 81; ++pivot) {
                if (b.cand[pivot] != want || !b.sees(pivot, a) || !b.sees(pivot, c)) continue;
                bool seen = true;
                // In an XYZ-wing the pivot may hold z itself, so it must see the removals too; in
                // an XY-wing it cannot.
                for (const int r : removed) seen = seen && (!xyz || b.sees(pivot, r));
                if (seen) return {pivot, a, c};
            }
        }
    }
    return {};
}

std::vector<int> pattern_of(const Board& b, const PathStep& step) {
    std::vector<int> removed;
    int digits = 0;
    for (const Removal& r : step.removals) {
        const int cell = (r.row - 1) * 9 + r.col - 1;
        if (!has(removed, cell)) removed.push_back(cell);
        digits |= 1 << (r.digit - 1);
    }
    // The lowest digit removed. It is used only where one_digit holds, so a step without removals
    // never gets to use it.
    const int d = std::countr_zero(static_cast<unsigned>(digits)) + 1;
    const bool one_digit = std::popcount(static_cast<unsigned>(digits)) == 1;
    const std::string family = technique_family(step.technique);
    const std::string kind = unit_kind(step.technique, family);
    std::vector<int> cells;
    if (family == "locked" && one_digit) cells = locked_pattern(b, kind, removed, d);
    // The pair scans find the bivalue triples and the two-position hidden
    // triples too.
    if (family == "naked_pair") cells = naked_pattern(b, kind, removed, digits, 2);
    // The larger size is tried just when no pair fits, so a true pair is not reported as a triple.
    if (family == "naked_pair" && cells.empty()) cells = naked_pattern(b, kind, removed, digits, 3);
    if (family == "naked_triple") cells = naked_pattern(b, kind, removed, digits, 3);
    if (family == "naked_quad") cells = naked_pattern(b, kind, removed, digits, 4);
    if (family == "hidden_pair") cells = hidden_pattern(b, kind, removed, digits, 2);
    if (family == "hidden_pair" && cells.empty()) cells = hidden_pattern(b, kind, removed, digits, 3);
    if (family == "xy_wing" && one_digit) cells = wing_pattern(b, removed, d, false);
    if (family == "xyz_wing" && one_digit) cells = wing_pattern(b, removed, d, true);
    if (family == "hidden_triple") cells = hidden_pattern(b, kind, removed, digits, 3);
    if (family == "x_wing" && one_digit) cells = fish_pattern(b, kind, removed, d, 2);
    if (family == "swordfish" && one_digit) cells = fish_pattern(b, kind, removed, d, 3);
    if (family == "jellyfish" && one_digit) cells = fish_pattern(b, kind, removed, d, 4);
    std::vector<int> named;
    // Cells are named by row and column from 1: cell 41 is row 5, column 6, so 56.
    for (const int c : cells) named.push_back((c / 9 + 1) * 10 + c % 9 + 1);
    return named;
}

}  // namespace

void add_patterns(const std::string& clues, bool diagonal, std::vector<PathStep>& path) {
    Board b{diagonal};
    // All nine candidates are set before the first clue is placed, as place() can only take
    // candidates away.
    for (int c = 0; c < 81; ++c) b.cand[c] = 0x1FF;
    for (int c = 0; c < 81; ++c) {
        if (clues[c] != '0') b.place(c, clues[c] - '0');
    }
    for (PathStep& step : path) {
        if (step.placement) {
            // A placement has no pattern to look for, but it changes the board for the steps after
            // it.
            b.place((step.row - 1) * 9 + step.col - 1, step.digit);
            continue;
        }
        // The search comes before the step's own removals are applied: with them gone, a unit
        // whose digit was still open in a removed cell would look locked.
        step.pattern = pattern_of(b, step);
        for (const Removal& r : step.removals) b.cand[(r.row - 1) * 9 + r.col - 1] &= ~(1 << (r.digit - 1));
    }
}

}  // namespace kz::site
