// Candidate tables and their primitive operations.
#include "solver/candidates.h"

#include <cstring>

#include "driver/puzzle_state.h"
#include "solver/solution_path.h"

namespace kz {

EliminationTrace* elimination_trace = nullptr;

namespace {

constexpr char kFreshDigits[kCandLength] = "123456789";

// A table with every slot fresh, copied over the live one at each solve.
struct FreshTables {
    char table[kSlotRows][kSlotCols][kCandLength];
    int count[kSlotRows][kSlotCols];
    FreshTables() {
        for (int i = 0; i < kSlotRows; ++i) {
            for (int j = 0; j < kSlotCols; ++j) {
                std::memcpy(table[i][j], kFreshDigits, kCandLength);
                count[i][j] = kDigits;
            }
        }
    }
};
const FreshTables fresh_tables;

}  // namespace

namespace {

// The clues placed one by one, as the tables' definition reads.
void place_clues_one_by_one() {
    for (int r = 1; r <= 9; ++r) {
        for (int c = 1; c <= 9; ++c) {
            if (ps.puzzle_grid[r][c] > 0) {
                ps.current_digit = ps.puzzle_grid[r][c];
                place_digit(r, c);
            }
        }
    }
}

// The candidate string of every digit mask, "000000000" to "123456789".
struct MaskStrings {
    char of[kAllDigits + 1][kCandLength];
    MaskStrings() : of{} {
        for (int mask = 0; mask <= kAllDigits; ++mask) {
            for (int k = 0; k < kDigits; ++k) of[mask][k] = (mask >> k) & 1 ? static_cast<char>('1' + k) : '0';
        }
    }
};
const MaskStrings mask_strings;

void write_slot(int i, int j, int mask) {
    std::memcpy(ps.cand_table[i][j], mask_strings.of[mask], kCandLength);
    ps.cand_count[i][j] = bit_count(mask);
}

// The same tables in one pass.  Placing the clues one by one leaves every
// slot with the digits that no clue it sees holds, whatever the order, so the
// tables can be written straight from the digits each row, column, box and
// diagonal holds.  The counters come out as the one-by-one placement leaves
// them: placed_count, current_digit (the last clue in reading order) and
// elimination_count (a clue cell loses, before it is placed, the digits of
// the clues ahead of it that see it).
void place_clues_at_once() {
    int row_seen[10] = {0}, col_seen[10] = {0}, box_seen[10] = {0}, main_seen = 0, anti_seen = 0;
    const bool diagonal = diagonals_are_units();
    // Digits held by the clues seen so far in the units of cell (r, c).
    auto seen_by = [&](int r, int c) {
        int seen = row_seen[r] | col_seen[c] | box_seen[box_of(r, c)];
        if (diagonal && r == c) seen |= main_seen;
        if (diagonal && r == 10 - c) seen |= anti_seen;
        return seen;
    };
    int removed = 0;
    for (int r = 1; r <= 9; ++r) {
        for (int c = 1; c <= 9; ++c) {
            const int d = ps.puzzle_grid[r][c];
            if (d <= 0) continue;
            removed += bit_count(seen_by(r, c));
            const int bit = 1 << (d - 1);
            row_seen[r] |= bit;
            col_seen[c] |= bit;
            box_seen[box_of(r, c)] |= bit;
            if (diagonal && r == c) main_seen |= bit;
            if (diagonal && r == 10 - c) anti_seen |= bit;
            ++ps.placed_count;
            ps.current_digit = d;
        }
    }
    for (int r = 1; r <= 9; ++r) {
        for (int c = 1; c <= 9; ++c) {
            if (ps.puzzle_grid[r][c] > 0) {
                std::memcpy(ps.cand_table[r][c], kNoDigits, kCandLength);
                ps.cand_count[r][c] = 0;
                continue;
            }
            const int seen = seen_by(r, c);
            removed += bit_count(seen);
            write_slot(r, c, kAllDigits & ~seen);
        }
    }
    for (int k = 1; k <= 9; ++k) {
        write_slot(0, k, kAllDigits & ~col_seen[k]);
        write_slot(k, 0, kAllDigits & ~row_seen[k]);
        write_slot(k, kBoxColumn, kAllDigits & ~box_seen[k]);
        removed += bit_count(col_seen[k]) + bit_count(row_seen[k]) + bit_count(box_seen[k]);
    }
    write_slot(0, 0, kAllDigits & ~main_seen);
    write_slot(0, kAntiColumn, kAllDigits & ~anti_seen);
    removed += bit_count(main_seen) + bit_count(anti_seen);
    ps.elimination_count += removed;
}

}  // namespace

void init_candidates() {
    ps.solve_status = 1;
    ps.placed_count = 0;
    // A trace of the eliminations, or a placement log, needs the placements
    // themselves; otherwise the one-pass form gives the same tables faster.
    const bool logging = ps.log_base > 0 && ps.puzzle_type > 6 && ps.trial_mode == 0;
    if (elimination_trace != nullptr || logging) {
        std::memcpy(ps.cand_table, fresh_tables.table, sizeof ps.cand_table);
        std::memcpy(ps.cand_count, fresh_tables.count, sizeof ps.cand_count);
        place_clues_one_by_one();
    } else {  // writes every one of the 110 slots
        place_clues_at_once();
    }
}

void place_digit(int r, int c) {
    if (ps.solve_status == 0) return;
    ++ps.placed_count;
    if (ps.log_base > 0 && ps.puzzle_type > 6 && ps.trial_mode == 0) record_placement(r, c);

    std::memcpy(ps.cand_table[r][c], kNoDigits, kCandLength);
    ps.cand_count[r][c] = 0;

    // The same calls, in the same order, as eliminate_candidate on every slot
    // that sees the cell; the placed cell itself is reached too and, being
    // filled, is left as it is.
    DigitSweep sweep{ps.current_digit, 0};
    for (int i = 0; i <= 9; ++i) sweep.at(i, c);  // column and its summary
    for (int i = 0; i <= 9; ++i) sweep.at(r, i);  // row and its summary

    sweep.at(box_of(r, c), kBoxColumn);
    const int row0 = third_offset(r);
    const int col0 = third_offset(c);
    for (int i = row0 + 1; i <= row0 + 3; ++i) {
        for (int j = col0 + 1; j <= col0 + 3; ++j) sweep.at(i, j);
    }

    if (diagonals_are_units()) {
        if (r == c) {
            for (int i = 0; i <= 9; ++i) sweep.at(i, i);
        }
        if (r == 10 - c) {
            for (int i = 0; i <= 9; ++i) sweep.at(i, 10 - i);
        }
    }
    ps.elimination_count += sweep.removed;
}

void trace_elimination(int i, int j, int d) {
    if (elimination_trace->count >= EliminationTrace::kCapacity) return;
    const int n = elimination_trace->count++;
    elimination_trace->slot_row[n] = i;
    elimination_trace->slot_col[n] = j;
    elimination_trace->digit[n] = d;
}

void eliminate_except(int i, int j, int d1, int d2, int d3) {
    for (int k = 0; k < kDigits; ++k) {
        const int d = k + 1;
        if (ps.cand_table[i][j][k] != '0' && d != d1 && d != d2 && d != d3) {
            ps.current_digit = d;
            eliminate_candidate(i, j);
        }
    }
}

void eliminate_listed(int i, int j, int d1, int d2, int d3) {
    for (int k = 0; k < kDigits; ++k) {
        const int d = k + 1;
        if (ps.cand_table[i][j][k] != '0') {
            ps.current_digit = d;
            if (d == d1 || d == d2 || d == d3) eliminate_candidate(i, j);
        }
    }
}

void save_snapshot() {
    ps.saved_placed_count = ps.placed_count;
    std::memcpy(ps.saved_cand_count, ps.cand_count, sizeof ps.cand_count);
    std::memcpy(ps.saved_cand_table, ps.cand_table, sizeof ps.cand_table);
}

void restore_snapshot() {
    ps.placed_count = ps.saved_placed_count;
    std::memcpy(ps.cand_count, ps.saved_cand_count, sizeof ps.cand_count);
    std::memcpy(ps.cand_table, ps.saved_cand_table, sizeof ps.cand_table);
}

}  // namespace kz
