// Jellyfish: when a digit's positions in four rows lie within the same four
// columns, those rows take it in those columns, so it leaves the four columns
// everywhere else.  Columns work the same way with rows.
//
// For each digit the scan lists the lines that still miss it and hold it in
// two to four positions, then tries four of them at a time in lexicographic
// order of the list.  The union of their positions is kept in the order first
// met, and that order is also the order of the eliminations.  Only the first
// combination with exactly four positions is used for a digit.  Both scans
// are one search over "lines" and "positions", the orientation records of
// scan_helpers.h.
#include "driver/puzzle_state.h"
#include "solver/candidates.h"
#include "techniques/scan_helpers.h"
#include "techniques/techniques.h"

namespace kz {
namespace {

constexpr int kLevel = 4;

// A line still missing the digit: its positions, collected up to a fifth (a
// line with five or more never takes part).
struct LineEntry {
    int line;
    int count;
    int pos[5];
};

// Adds the positions of `e` not yet in union_pos[]; returns the new size, or
// stops early once the union has reached five.
int add_to_union(const LineEntry& e, int union_pos[8], int size) {
    for (int i = 0; i < e.count && size < 5; ++i) {
        bool known = false;
        for (int j = 0; j < size; ++j) known = known || union_pos[j] == e.pos[i];
        if (!known) union_pos[size++] = e.pos[i];
    }
    return size;
}

// Union of the four listed lines; true when it has exactly four positions.
bool four_positions(const LineEntry list[9], int i1, int i2, int i3, int i4, int union_pos[8]) {
    const int picks[4] = {i1, i2, i3, i4};
    int size = 0;
    for (const int i : picks) {
        size = add_to_union(list[i], union_pos, size);
        if (size >= 5) return false;
    }
    return size == 4;
}

template <class L>
int jellyfish() {
    for (int d = 1; d <= 9; ++d) {
        LineEntry list[9];
        int lines = 0;
        for (int line = 1; line <= 9; ++line) {
            if (!L::summary_holds(line, d)) continue;
            LineEntry& e = list[lines];
            e.line = line;
            e.count = positions_along<L, 5>(line, d, e.pos);
            if (e.count >= 2 && e.count <= 4) ++lines;
        }
        if (lines < 4) continue;

        int union_pos[8];
        int fish[4] = {0, 0, 0, 0};
        bool found = false;
        for (int i1 = 0; i1 < lines && !found; ++i1) {
            for (int i2 = i1 + 1; i2 < lines && !found; ++i2) {
                for (int i3 = i2 + 1; i3 < lines && !found; ++i3) {
                    for (int i4 = i3 + 1; i4 < lines && !found; ++i4) {
                        if (!four_positions(list, i1, i2, i3, i4, union_pos)) continue;
                        fish[0] = list[i1].line;
                        fish[1] = list[i2].line;
                        fish[2] = list[i3].line;
                        fish[3] = list[i4].line;
                        found = true;
                    }
                }
            }
        }
        if (!found) continue;

        for (int line = 1; line <= 9; ++line) {
            if (line == fish[0] || line == fish[1] || line == fish[2] || line == fish[3]) continue;
            for (int i = 0; i < 4; ++i) {
                const int r = L::row(line, union_pos[i]), c = L::col(line, union_pos[i]);
                if (!holds(r, c, d)) continue;
                ps.current_digit = d;
                eliminate_candidate(r, c);
            }
        }
        if (ps.elimination_count > 0) return kLevel;
        // A jellyfish that removed nothing ends the work on this digit.
    }
    return 0;
}

}  // namespace

int jellyfish_row() { return jellyfish<RowLines>(); }
int jellyfish_column() { return jellyfish<ColumnLines>(); }

}  // namespace kz
