// Jellyfish: when a digit's positions in four rows lie within the same four
// columns, those rows take it in those columns, so it leaves the four columns
// everywhere else.  Columns work the same way with rows.
//
// For each digit the scan lists the lines that still miss it and hold it in
// two to four positions, then tries four of them at a time in lexicographic
// order of the list (a set whose first two or three lines already span more
// than four positions cannot complete one, so its completions are skipped).
// The union of their positions is taken in the order first met, and that
// order is also the order of the eliminations.  Only the first
// combination with exactly four positions is used for a digit.  Both scans
// are one search over "lines" and "positions", the orientation records of
// scan_helpers.h.
#include "board/board.h"
#include "board/candidates.h"
#include "techniques/scan_helpers.h"
#include "techniques/techniques.h"

namespace kz {
namespace {


// The union of the positions of the four chosen lines, in the order first
// met: line by line, each line's positions ascending.
void union_in_order(const int positions[4], int union_pos[4]) {
    int seen = 0, size = 0;
    for (int i = 0; i < 4; ++i) {
        for (int m = positions[i] & ~seen; m != 0; m &= m - 1) union_pos[size++] = low_position(m);
        seen |= positions[i];
    }
}

template <class L>
int jellyfish(Board& board, PositionTable& rows) {
    const LinePositions P = line_positions<L>(board, rows);
    for (int d = 1; d <= 9; ++d) {
        // The lines still missing d that hold it in two to four positions.
        int line_of[9], positions[9];
        int lines = 0;
        for (int line = 1; line <= 9; ++line) {
            if ((board.cand_mask[L::unit(line).summary] & digit_bit(d)) == 0) continue;
            const int pos = P[line - 1][d];
            const int n = bit_count(pos);
            if (n < 2 || n > 4) continue;
            line_of[lines] = line;
            positions[lines] = pos;
            ++lines;
        }
        if (lines < 4) continue;

        int fish[4] = {0, 0, 0, 0};
        int fish_positions[4] = {0, 0, 0, 0};
        bool found = false;
        for (int i1 = 0; i1 < lines && !found; ++i1) {
            for (int i2 = i1 + 1; i2 < lines && !found; ++i2) {
                const int two = positions[i1] | positions[i2];
                if (bit_count(two) > 4) continue;
                for (int i3 = i2 + 1; i3 < lines && !found; ++i3) {
                    const int three = two | positions[i3];
                    if (bit_count(three) > 4) continue;
                    for (int i4 = i3 + 1; i4 < lines && !found; ++i4) {
                        if (bit_count(three | positions[i4]) != 4) continue;
                        const int picks[4] = {i1, i2, i3, i4};
                        for (int n = 0; n < 4; ++n) {
                            fish[n] = line_of[picks[n]];
                            fish_positions[n] = positions[picks[n]];
                        }
                        found = true;
                    }
                }
            }
        }
        if (!found) continue;

        int union_pos[4];
        union_in_order(fish_positions, union_pos);
        const int pattern = (1 << (fish[0] - 1)) | (1 << (fish[1] - 1)) | (1 << (fish[2] - 1)) | (1 << (fish[3] - 1));
        bool targets = false;
        for (const int p : union_pos) targets = targets || held_elsewhere<L>(board, rows, d, p, pattern);
        if (!targets) continue;  // nothing to remove; the work on this digit ends
        for (int line = 1; line <= 9; ++line) {
            if (line == fish[0] || line == fish[1] || line == fish[2] || line == fish[3]) continue;
            for (int i = 0; i < 4; ++i) {
                const int s = L::cell(line, union_pos[i]);
                if ((board.cand_mask[s] & digit_bit(d)) == 0) continue;
                eliminate_at(board, s, d);
            }
        }
        if (board.elimination_count > 0) return found_fish<L>(board, d, pattern);
        // A jellyfish that removed nothing ends the work on this digit.
    }
    return 0;
}

}  // namespace

int jellyfish_row(Board& board, PositionTable& rows) { return jellyfish<RowLines>(board, rows); }
int jellyfish_column(Board& board, PositionTable& rows) { return jellyfish<ColumnLines>(board, rows); }

}  // namespace kz
