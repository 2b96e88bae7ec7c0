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
// with four or more positions never takes part.
#include "board/board.h"
#include "board/candidates.h"
#include "techniques/scan_helpers.h"
#include "techniques/techniques.h"

namespace kz {
namespace {


// Removes d at positions p1, p2, p3 of every line but the pattern's three.
template <class L>
void clear_other_lines(Board& board, PositionTable& rows, int d, int l1, int l2, int l3, int p1, int p2, int p3) {
    const int pattern = (1 << (l1 - 1)) | (1 << (l2 - 1)) | (1 << (l3 - 1));
    if (!held_elsewhere<L>(board, rows, d, p1, pattern) && !held_elsewhere<L>(board, rows, d, p2, pattern) && !held_elsewhere<L>(board, rows, d, p3, pattern)) {
        return;  // nothing to remove
    }
    for (int line = 1; line <= 9; ++line) {
        if (line == l1 || line == l2 || line == l3) continue;
        eliminate_at(board, L::cell(line, p1), d);
        eliminate_at(board, L::cell(line, p2), d);
        eliminate_at(board, L::cell(line, p3), d);
    }
}

// Three two-position masks are the three different pairs of three positions.
int lines_of(int l1, int l2, int l3) { return (1 << (l1 - 1)) | (1 << (l2 - 1)) | (1 << (l3 - 1)); }

bool pairs_form_triangle(int a, int b, int c) {
    return a != b && a != c && b != c && bit_count(a | b | c) == 3;
}

template <class L>
int swordfish_pairs(Board& board, PositionTable& rows) {
    const LinePositions P = line_positions<L>(board, rows);
    for (int l1 = 1; l1 <= 7; ++l1) {
        if (line_summary_count<L>(board, l1) < 2) continue;
        for (int m = P[l1 - 1][kTwoPlaceDigits]; m != 0; m &= m - 1) {
            const int d = low_digit(m);
            const int a = P[l1 - 1][d];
            for (int l2 = l1 + 1; l2 <= 8; ++l2) {
                const int b = P[l2 - 1][d];
                if ((a & b) == 0 || (P[l2 - 1][kTwoPlaceDigits] & digit_bit(d)) == 0) continue;
                bool pattern_seen = false;
                for (int l3 = l2 + 1; l3 <= 9; ++l3) {
                    const int c = P[l3 - 1][d];
                    if ((P[l3 - 1][kTwoPlaceDigits] & digit_bit(d)) == 0 || !pairs_form_triangle(a, b, c)) continue;
                    const int third = low_position((b | c) & ~a);  // the position l1 lacks
                    clear_other_lines<L>(board, rows, d, l1, l2, l3, low_position(a), high_position(a), third);
                    if (board.elimination_count > 0) return found_fish<L>(board, d, lines_of(l1, l2, l3));
                    pattern_seen = true;
                }
                if (pattern_seen) break;  // the remaining third lines were tried; next digit
            }
        }
    }
    return 0;
}

// A partner of base positions x: exactly two of them, or exactly all three.
bool fits_triple(int positions, int x) {
    const int n = bit_count(positions);
    return (n == 3 && positions == x) || (n == 2 && (positions & ~x) == 0);
}

template <class L>
int swordfish_triple(Board& board, PositionTable& rows) {
    const LinePositions P = line_positions<L>(board, rows);
    for (int l1 = 1; l1 <= 9; ++l1) {
        if (line_summary_count<L>(board, l1) < 3) continue;
        for (int m = P[l1 - 1][kThreePlaceDigits]; m != 0; m &= m - 1) {
            const int d = low_digit(m);
            const int x = P[l1 - 1][d];
            const int x0 = low_position(x), x2 = high_position(x);
            const int x1 = low_position(x & ~(1 << x0) & ~(1 << x2));
            // The partner lines, bit line-1 each, tested once for all pairs.
            int partners = 0;
            for (int line = 1; line <= 9; ++line) {
                if (line != l1 && fits_triple(P[line - 1][d], x)) partners |= 1 << (line - 1);
            }
            for (int m2 = partners & 0xFF; m2 != 0; m2 &= m2 - 1) {
                const int l2 = low_position(m2) + 1;
                bool pattern_seen = false;
                for (int m3 = partners & ~((2 << (l2 - 1)) - 1); m3 != 0; m3 &= m3 - 1) {
                    const int l3 = low_position(m3) + 1;
                    clear_other_lines<L>(board, rows, d, l1, l2, l3, x0, x1, x2);
                    if (board.elimination_count > 0) return found_fish<L>(board, d, lines_of(l1, l2, l3));
                    pattern_seen = true;
                }
                if (pattern_seen) break;  // the remaining third lines were tried; next digit
            }
        }
    }
    return 0;
}

}  // namespace

int swordfish_row(Board& board, PositionTable& rows) { return swordfish_pairs<RowLines>(board, rows); }
int swordfish_column(Board& board, PositionTable& rows) { return swordfish_pairs<ColumnLines>(board, rows); }
int swordfish_row_triple(Board& board, PositionTable& rows) { return swordfish_triple<RowLines>(board, rows); }
int swordfish_column_triple(Board& board, PositionTable& rows) {
    return swordfish_triple<ColumnLines>(board, rows);
}

}  // namespace kz
