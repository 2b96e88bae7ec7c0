// Candidate tables and their primitive operations.
#include "board/candidates.h"

#include <cstring>

#include "board/board.h"

namespace kz {

namespace {

// The clues placed one by one, as the tables' definition reads.
void place_clues_one_by_one(Board& board) {
    for (int s = 0; s < kSlots; ++s) {
        board.cand_mask[s] = kAllDigits;
        board.cand_count[s] = kDigits;
    }
    for (int r = 1; r <= 9; ++r) {
        for (int c = 1; c <= 9; ++c) {
            if (board.puzzle_grid[r][c] > 0) {
                place_digit(board, r, c, board.puzzle_grid[r][c]);
            }
        }
    }
}

void write_slot(Board& board, int s, int mask) {
    board.cand_mask[s] = static_cast<std::uint16_t>(mask);
    board.cand_count[s] = static_cast<std::int16_t>(bit_count(mask));
}

// The same tables in one pass.  Placing the clues one by one leaves every
// slot with the digits that no clue it sees holds, whatever the order, so the
// tables can be written straight from the digits each unit holds.  The
// counters come out as the one-by-one placement leaves them: placed_count
// and elimination_count (a clue cell loses, before it is placed, the digits
// of the clues ahead of it that see it).
void place_clues_at_once(Board& board) {
    int seen[kUnitCount] = {0};
    const bool diagonal = board.diagonal;
    // Digits held by the clues seen so far in the units of a cell.
    auto seen_by = [&](const CellUnits& u) {
        int digits = seen[u.column] | seen[u.row] | seen[u.box];
        if (diagonal && u.main != kNoUnit) digits |= seen[u.main];
        if (diagonal && u.anti != kNoUnit) digits |= seen[u.anti];
        return digits;
    };
    int removed = 0;
    for (int r = 1; r <= 9; ++r) {
        for (int c = 1; c <= 9; ++c) {
            const int d = board.puzzle_grid[r][c];
            if (d <= 0) continue;
            const CellUnits& u = kGeometry.units_of[slot_at(r, c)];
            removed += bit_count(seen_by(u));
            const int bit = digit_bit(d);
            seen[u.column] |= bit;
            seen[u.row] |= bit;
            seen[u.box] |= bit;
            if (diagonal && u.main != kNoUnit) seen[u.main] |= bit;
            if (diagonal && u.anti != kNoUnit) seen[u.anti] |= bit;
            ++board.placed_count;
        }
    }
    for (int r = 1; r <= 9; ++r) {
        for (int c = 1; c <= 9; ++c) {
            const int s = slot_at(r, c);
            if (board.puzzle_grid[r][c] > 0) {
                write_slot(board, s, 0);
                continue;
            }
            const int digits = seen_by(kGeometry.units_of[s]);
            removed += bit_count(digits);
            write_slot(board, s, kAllDigits & ~digits);
        }
    }
    for (int u = 0; u < kUnitCount; ++u) {
        write_slot(board, kGeometry.unit[u].summary, kAllDigits & ~seen[u]);
        removed += bit_count(seen[u]);
    }
    board.elimination_count += removed;
}

// The sweep of a placement when no trace is wanted: the same test and the
// same writes as DigitSweep::at, one slot after another.  With kNoteUnits
// it gathers the units of the slots it changed for units_losing_candidates.
template <bool kNoteUnits>
struct QuietSweep {
    Board& board;
    int bit;
    int removed;
    std::uint32_t units;

    void at(int s) {
        const int mask = board.cand_mask[s];
        if ((mask & bit) == 0) return;
        const int count = board.cand_count[s];
        if (count == 0) return;
        board.cand_count[s] = static_cast<std::int16_t>(count - 1);
        board.cand_mask[s] = static_cast<std::uint16_t>(count == 1 ? 0 : mask & ~bit);
        ++removed;
        if constexpr (kNoteUnits) units |= kGeometry.units_through[s];
    }
};

// Removes the digit from the summary slot and the nine cells of unit u.
template <class Sweep>
inline void sweep_unit(Sweep& sweep, int u) {
    const UnitCells& unit = kGeometry.unit[u];
    sweep.at(unit.summary);
    for (int p = 0; p < 9; ++p) sweep.at(unit.cell[p]);
}

// Whether one of the four slots from slot s on lists a digit of `lanes`, a
// word of four 16-bit masks laid out as the slots are; the four masks are
// read as one word.
inline bool word_hits(const Board& board, int s, std::uint64_t lanes) {
    std::uint64_t masks;
    std::memcpy(&masks, &board.cand_mask[s], sizeof masks);
    return (masks & lanes) != 0;
}

// Four 16-bit masks in memory order, read as one word.
inline std::uint64_t lane_word(int a, int b, int c, int d) {
    const std::uint16_t lanes[4] = {static_cast<std::uint16_t>(a), static_cast<std::uint16_t>(b),
                                    static_cast<std::uint16_t>(c), static_cast<std::uint16_t>(d)};
    std::uint64_t word;
    std::memcpy(&word, lanes, sizeof word);
    return word;
}

// The quiet placement of the digit in cell (r, c).  Its result does not
// depend on the order of the slots, so the row and the box are read four
// slots at a time and only the groups that list the digit are swept slot by
// slot; the column and the diagonals are swept through the geometry table.
template <bool kNoteUnits>
void quiet_placement(Board& board, int r, int d, const CellUnits& units) {
    const int bit = digit_bit(d);
    QuietSweep<kNoteUnits> sweep{board, bit, 0, 0};
    const UnitCells& column = kGeometry.unit[units.column];
    sweep.at(column.summary);
    for (const std::uint8_t s : column.cell) sweep.at(s);

    // The row: its summary [r][0] and cells [r][1..9] are ten slots in a row.
    const std::uint64_t four = lane_word(bit, bit, bit, bit);
    const int row_first = slot_at(r, 0);
    for (int s = row_first; s < row_first + 8; s += 4) {
        if (!word_hits(sweep.board, s, four)) continue;
        for (int k = s; k < s + 4; ++k) sweep.at(k);
    }
    sweep.at(row_first + 8);
    sweep.at(row_first + 9);

    // The box: its summary, then three runs of three cells.
    const UnitCells& box = kGeometry.unit[units.box];
    sweep.at(box.summary);
    const std::uint64_t three = lane_word(bit, bit, bit, 0);
    for (int run = 0; run < 9; run += 3) {
        const int s = box.cell[run];
        if (!word_hits(sweep.board, s, three)) continue;
        for (int k = s; k < s + 3; ++k) sweep.at(k);
    }

    if (board.diagonal) {
        if (units.main != kNoUnit) sweep_unit(sweep, units.main);
        if (units.anti != kNoUnit) sweep_unit(sweep, units.anti);
    }
    board.elimination_count += sweep.removed;
    if constexpr (kNoteUnits) board.units_losing_candidates |= sweep.units;
}

// The column, the row and the box, each summary first and then its cells in
// unit order, then the diagonals through the cell.
template <class Sweep>
inline void sweep_placement(Sweep& sweep, const CellUnits& units) {
    sweep_unit(sweep, units.column);
    sweep_unit(sweep, units.row);
    sweep_unit(sweep, units.box);
    if (sweep.board.diagonal) {
        if (units.main != kNoUnit) sweep_unit(sweep, units.main);
        if (units.anti != kNoUnit) sweep_unit(sweep, units.anti);
    }
}

}  // namespace

void init_candidates(Board& board, bool diagonal) {
    board.diagonal = diagonal;
    board.placed_count = 0;
    // A trace of the eliminations needs the placements themselves; otherwise
    // the one-pass form gives the same tables faster.
    if (board.trace != nullptr) {
        place_clues_one_by_one(board);
    } else {  // writes every one of the 110 slots
        place_clues_at_once(board);
    }
}

void place_digit(Board& board, int r, int c, int d) {
    ++board.placed_count;
    const int s = slot_at(r, c);
    board.cand_mask[s] = 0;
    board.cand_count[s] = 0;
    if (board.note_units_losing_candidates) board.units_losing_candidates |= kGeometry.units_through[s];

    // The placed cell itself is reached too and, being filled, is left as it
    // is.
    const CellUnits& units = kGeometry.units_of[s];
    if (board.trace == nullptr) {
        if (board.note_units_losing_candidates) {
            quiet_placement<true>(board, r, d, units);
        } else {
            quiet_placement<false>(board, r, d, units);
        }
    } else {
        DigitSweep sweep{board, d, 0};
        sweep_placement(sweep, units);
        board.elimination_count += sweep.removed;
    }
}

void trace_elimination(EliminationTrace& trace, int s, int d) {
    if (trace.count >= EliminationTrace::kCapacity) return;
    const int n = trace.count++;
    trace.slot_row[n] = slot_row(s);
    trace.slot_col[n] = slot_col(s);
    trace.digit[n] = d;
}

void candidate_string(const Board& board, int i, int j, char text[10]) {
    const int mask = digit_mask(board, i, j);
    for (int d = 1; d <= kDigits; ++d) text[d - 1] = (mask & digit_bit(d)) != 0 ? static_cast<char>('0' + d) : '0';
    text[kDigits] = '\0';
}

// Both read the slot afresh for every digit: an elimination that empties the
// slot clears its mask, and the remaining digits are then no longer listed.
void eliminate_except_at(Board& board, int s, int d1, int d2, int d3) {
    const int keep = (d1 > 0 ? digit_bit(d1) : 0) | (d2 > 0 ? digit_bit(d2) : 0) | (d3 > 0 ? digit_bit(d3) : 0);
    if ((board.cand_mask[s] & ~keep) == 0) return;  // nothing to remove
    for (int d = 1; d <= kDigits; ++d) {
        if ((board.cand_mask[s] & digit_bit(d)) != 0 && d != d1 && d != d2 && d != d3) eliminate_at(board, s, d);
    }
}

void eliminate_listed_at(Board& board, int s, int d1, int d2, int d3) {
    const int listed = (d1 > 0 ? digit_bit(d1) : 0) | (d2 > 0 ? digit_bit(d2) : 0) | (d3 > 0 ? digit_bit(d3) : 0);
    if ((board.cand_mask[s] & listed) == 0) return;  // nothing to remove
    for (int d = 1; d <= kDigits; ++d) {
        if ((board.cand_mask[s] & digit_bit(d)) != 0 && (d == d1 || d == d2 || d == d3)) eliminate_at(board, s, d);
    }
}

void eliminate_except(Board& board, int i, int j, int d1, int d2, int d3) {
    eliminate_except_at(board, slot_at(i, j), d1, d2, d3);
}
void eliminate_listed(Board& board, int i, int j, int d1, int d2, int d3) {
    eliminate_listed_at(board, slot_at(i, j), d1, d2, d3);
}

void save_snapshot(Board& board) {
    board.saved_placed_count = board.placed_count;
    std::memcpy(board.saved_cand_count, board.cand_count, sizeof board.cand_count);
    std::memcpy(board.saved_cand_mask, board.cand_mask, sizeof board.cand_mask);
}

void restore_snapshot(Board& board) {
    board.placed_count = board.saved_placed_count;
    std::memcpy(board.cand_count, board.saved_cand_count, sizeof board.cand_count);
    std::memcpy(board.cand_mask, board.saved_cand_mask, sizeof board.cand_mask);
}

}  // namespace kz
