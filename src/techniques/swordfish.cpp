// Swordfish: when a digit's positions in three rows lie within the same three
// columns, those rows take it in those columns, so it leaves the three
// columns everywhere else.  Columns work the same way with rows.
//
// The search is split by shape.  The plain scans take three lines with two
// positions each whose pairs are the three different pairs of three
// positions; the triple scans start from a base line with exactly three
// positions and accept partner lines with two of them or all three.  Both are
// written once over "lines" and "positions", with the orientation records of
// scan_helpers.h mapping a (line, position) pair back onto the tables.  A line
// with four or more positions never takes part, so collection stops at the
// fourth.
#include "driver/puzzle_state.h"
#include "solver/candidates.h"
#include "techniques/scan_helpers.h"
#include "techniques/techniques.h"

namespace kz {
namespace {

constexpr int kLevel = 4;

// Removes d at positions p1, p2, p3 of every line but the pattern's three.
template <class L>
void clear_other_lines(int d, int l1, int l2, int l3, int p1, int p2, int p3) {
    ps.current_digit = d;
    for (int line = 1; line <= 9; ++line) {
        if (line == l1 || line == l2 || line == l3) continue;
        eliminate_candidate(L::row(line, p1), L::col(line, p1));
        eliminate_candidate(L::row(line, p2), L::col(line, p2));
        eliminate_candidate(L::row(line, p3), L::col(line, p3));
    }
}

// The three pairs {a1, a2}, {b1, b2}, {c1, c2} (each ascending) are the three
// different pairs of three positions.
bool pairs_form_triangle(int a1, int a2, int b1, int b2, int c1, int c2) {
    return (a1 == b1 && a2 == c1 && b2 == c2) || (a1 == c1 && a2 == b1 && b2 == c2) ||
           (a1 == c1 && b1 == c2 && a2 == b2) || (a1 == b1 && b2 == c1 && a2 == c2) ||
           (b1 == c1 && a1 == b2 && a2 == c2) || (b1 == c1 && a1 == c2 && a2 == b2);
}

template <class L>
int swordfish_pairs() {
    for (int l1 = 1; l1 <= 7; ++l1) {
        if (L::summary_count(l1) < 2) continue;
        for (int d = 1; d <= 9; ++d) {
            int a[4];
            if (positions_along<L, 4>(l1, d, a) != 2) continue;
            for (int l2 = l1 + 1; l2 <= 8; ++l2) {
                int b[4];
                if (positions_along<L, 4>(l2, d, b) != 2) continue;
                if (b[0] != a[0] && b[0] != a[1] && b[1] != a[0] && b[1] != a[1]) continue;
                bool pattern_seen = false;
                for (int l3 = l2 + 1; l3 <= 9; ++l3) {
                    int c[4];
                    if (positions_along<L, 4>(l3, d, c) != 2) continue;
                    if (!pairs_form_triangle(a[0], a[1], b[0], b[1], c[0], c[1])) continue;
                    const int third = b[0] == c[0] || b[0] == c[1] ? b[0] : b[1];  // the position l1 lacks
                    clear_other_lines<L>(d, l1, l2, l3, a[0], a[1], third);
                    if (ps.elimination_count > 0) return kLevel;
                    pattern_seen = true;
                }
                if (pattern_seen) break;  // the remaining third lines were tried; next digit
            }
        }
    }
    return 0;
}

// A partner of base positions x[0..2]: exactly two of them, or exactly all three.
template <class L>
bool fits_triple(int line, int d, const int x[4]) {
    int p[4];
    const int n = positions_along<L, 4>(line, d, p);
    if (n == 3) return p[0] == x[0] && p[1] == x[1] && p[2] == x[2];
    if (n != 2) return false;
    for (int i = 0; i < 2; ++i) {
        if (p[i] != x[0] && p[i] != x[1] && p[i] != x[2]) return false;
    }
    return true;
}

template <class L>
int swordfish_triple() {
    for (int l1 = 1; l1 <= 9; ++l1) {
        if (L::summary_count(l1) < 3) continue;
        for (int d = 1; d <= 9; ++d) {
            int x[4];
            if (positions_along<L, 4>(l1, d, x) != 3) continue;
            for (int l2 = 1; l2 <= 8; ++l2) {
                if (l2 == l1 || !fits_triple<L>(l2, d, x)) continue;
                bool pattern_seen = false;
                for (int l3 = l2 + 1; l3 <= 9; ++l3) {
                    if (l3 == l1 || !fits_triple<L>(l3, d, x)) continue;
                    clear_other_lines<L>(d, l1, l2, l3, x[0], x[1], x[2]);
                    if (ps.elimination_count > 0) return kLevel;
                    pattern_seen = true;
                }
                if (pattern_seen) break;  // the remaining third lines were tried; next digit
            }
        }
    }
    return 0;
}

}  // namespace

int swordfish_row() { return swordfish_pairs<RowLines>(); }
int swordfish_column() { return swordfish_pairs<ColumnLines>(); }
int swordfish_row_triple() { return swordfish_triple<RowLines>(); }
int swordfish_column_triple() { return swordfish_triple<ColumnLines>(); }

}  // namespace kz
