// Candidate tables: propagation into cells and unit summaries, the eliminate
// helpers, and the snapshot.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "generate/generator.h"
#include "board/candidates.h"
#include "solver/solve_loop.h"
#include "support/fixtures.h"

namespace kz {
namespace {

// A complete grid read row by row. Both diagonals also hold nine different digits
// (1,4,7,9,3,2,8,5,6 down from the top left), so it suits ordinary and diagonal types alike.
const char* const kSolved = "169374285248615379357289461471968532592437618683152947736521894824796153915843726";

// The type must be set before init_tables, because the type decides whether the diagonal summaries
// take part. With no clues, each slot starts with all nine digits.
void start_empty(PuzzleType type) {
    test::reset_state();
    solver.puzzle_type = type;
    test::load_grid(std::string(81, '0').c_str());
    test::init_tables();
}

TEST(PlaceDigit, RemovesTheDigitFromEverySlotThatSeesTheCell) {
    start_empty(PuzzleType::kOrdinaryTechnique);
    place_digit(solver.board, 4, 7, 6);
    EXPECT_EQ(solver.board.placed_count, 1);
    EXPECT_EQ(test::candidate_text(4, 7), "000000000");
    EXPECT_EQ(solver.board.cand_count[slot_at(4, 7)], 0);
    for (int i = 0; i <= 9; ++i) {
        for (int j = 0; j <= 10; ++j) {
            if (i == 4 && j == 7) continue;
            // Real cells have i from 1 to 9 and j from 1 to 9. The rest of the table is unit
            // summaries: (0, j) for a column, (i, 0) for a row, (i, 10) for a box, and (0, 0) and
            // (0, 10) for the two diagonals.
            const bool cell = i >= 1 && j >= 1 && j <= 9;
            // Cell (4, 7) lies in the middle box of the right-hand stack, which is numbered 8, so
            // the box summary that loses the 6 is (8, 10).
            const bool sees = cell ? i == 4 || j == 7 || box_of(i, j).n == 8
                                   : (i == 0 && j == 7) || (i == 4 && j == 0) || (i == 8 && j == 10);
            EXPECT_EQ(holds(solver.board, i, j, 6), !sees) << i << "," << j;
        }
    }
    // Cell (4, 7) is on neither diagonal (4 is not 7, and 4 + 7 is not 10), so both diagonal
    // summaries keep nine digits.
    EXPECT_EQ(solver.board.cand_count[slot_at(0, 0)], 9);
    EXPECT_EQ(solver.board.cand_count[slot_at(0, 10)], 9);
    EXPECT_TRUE(test::counts_consistent());
}

TEST(PlaceDigit, DiagonalTypesAlsoPropagateAlongTheDiagonals) {
    start_empty(PuzzleType::kDiagonalTechnique);
    // The centre is the one cell on both diagonals, so a single placement exercises both.
    place_digit(solver.board, 5, 5, 3);
    EXPECT_FALSE(holds(solver.board, 0, 0, 3));
    EXPECT_FALSE(holds(solver.board, 0, 10, 3));
    for (int p = 1; p <= 9; ++p) {
        EXPECT_FALSE(holds(solver.board, p, p, 3)) << p;
        EXPECT_FALSE(holds(solver.board, p, 10 - p, 3)) << p;
    }
    // (1, 2) shares no row, column, box or diagonal with the centre, so it shows that the digit
    // isn't simply removed everywhere.
    EXPECT_TRUE(holds(solver.board, 1, 2, 3));

    start_empty(PuzzleType::kRecordDiagonal);
    // 3 + 7 = 10 puts this cell on the rising diagonal only. (9, 1) can lose the 4 only through
    // that diagonal, while (9, 9), on the other one, must keep it.
    place_digit(solver.board, 3, 7, 4);
    EXPECT_FALSE(holds(solver.board, 0, 10, 4));
    EXPECT_TRUE(holds(solver.board, 0, 0, 4));
    EXPECT_FALSE(holds(solver.board, 9, 1, 4));
    EXPECT_TRUE(holds(solver.board, 9, 9, 4));
    EXPECT_TRUE(test::counts_consistent());
}

TEST(PlaceDigit, DoesNothingWhileTheSolveIsStuck) {
    start_empty(PuzzleType::kOrdinaryTechnique);
    solver.solve_status = SolveStatus::kStuck;
    // This goes through place_in_solve, which receives the whole solver and with it the status;
    // place_digit is handed only the board. Had the placement happened, (1, 2) in the same row
    // would have lost its 1.
    place_in_solve(solver, 1, 1, 1);
    EXPECT_EQ(solver.board.placed_count, 0);
    EXPECT_EQ(solver.board.cand_count[slot_at(1, 1)], 9);
    EXPECT_TRUE(holds(solver.board, 1, 2, 1));
}

TEST(InitCandidates, PlacesEveryClue) {
    test::reset_state();
    solver.puzzle_type = PuzzleType::kOrdinaryEasy;
    test::load_grid(kSolved);
    test::init_tables();
    EXPECT_EQ(solver.board.placed_count, 81);
    for (int i = 0; i <= 9; ++i) {
        for (int j = 0; j <= 10; ++j) {
            // An ordinary type never touches the diagonal summaries, so they still list nine
            // digits even when the grid is full.
            const bool diagonal_summary = i == 0 && (j == 0 || j == 10);
            EXPECT_EQ(solver.board.cand_count[slot_at(i, j)], diagonal_summary ? 9 : 0) << i << "," << j;
        }
    }
    // The same grid is loaded into the tables again under a diagonal type, without a reset
    // between, so init_tables has to rebuild each slot from scratch.
    solver.puzzle_type = PuzzleType::kDiagonalEasy;
    test::init_tables();
    EXPECT_EQ(solver.board.cand_count[slot_at(0, 0)], 0);
    EXPECT_EQ(test::candidate_text(0, 10), "000000000");

    // 25 clues: each row summary lists the digits missing from its clues.
    std::string partial = kSolved;
    int kept = 0;
    for (int k = 0; k < 81; ++k) {
        // Positions divisible by 3 number 27 (0 to 78); the first 25 stay and 75 and 78 are
        // blanked too. Rows 1 to 8 thus keep columns 1, 4 and 7, and row 9 keeps only column 1.
        if (k % 3 != 0 || kept == 25) partial[k] = '0';
        else ++kept;
    }
    test::load_grid(partial.c_str());
    solver.puzzle_type = PuzzleType::kOrdinaryEasy;
    test::init_tables();
    EXPECT_EQ(solver.board.placed_count, 25);
    EXPECT_EQ(solver.solve_status, SolveStatus::kProgressing);
    for (int r = 1; r <= 9; ++r) {
        std::string missing;
        // Digits are appended in ascending order to match the text of cell_digits. Row 1 keeps 1,
        // 3 and 2, so its summary must read 456789.
        for (int d = 1; d <= 9; ++d) {
            bool present = false;
            for (int c = 1; c <= 9; ++c) present = present || solver.board.puzzle_grid[r][c] == d;
            if (!present) missing += static_cast<char>('0' + d);
        }
        EXPECT_EQ(test::cell_digits(r, 0), missing) << r;
    }
    EXPECT_TRUE(test::counts_consistent());
}

TEST(EliminateCandidate, CountsOnlyRealEliminations) {
    test::reset_state();
    test::fill_tables("123456789");
    test::set_cell(2, 2, "27");
    test::set_cell(3, 3, "");
    eliminate_candidate(solver.board, 2, 2, 5);  // absent
    eliminate_candidate(solver.board, 3, 3, 5);  // filled
    EXPECT_EQ(solver.board.elimination_count, 0);
    eliminate_candidate(solver.board, 2, 2, 7);
    EXPECT_EQ(solver.board.elimination_count, 1);
    EXPECT_EQ(test::cell_digits(2, 2), "2");
    eliminate_candidate(solver.board, 2, 2, 2);  // the last one: looks filled from now on
    EXPECT_EQ(test::candidate_text(2, 2), "000000000");
    EXPECT_EQ(solver.board.cand_count[slot_at(2, 2)], 0);
    EXPECT_EQ(solver.board.elimination_count, 2);
}

TEST(EliminateHelpers, KeepOrRemoveTheNamedDigitsAndLeaveCurrentDigitAsDescribed) {
    test::reset_state();
    test::fill_tables("123456789");
    test::set_cell(1, 1, "13579");
    // Removes 1, 5 and 7, three eliminations; the 0 fills the unused third place. Repeating the
    // call below finds nothing left to remove and must not count again.
    eliminate_except(solver.board, 1, 1, 3, 9, 0);
    EXPECT_EQ(test::cell_digits(1, 1), "39");
    eliminate_except(solver.board, 1, 1, 3, 9, 0);

    test::set_cell(2, 1, "2468");
    eliminate_listed(solver.board, 2, 1, 4, 8, 0);
    EXPECT_EQ(test::cell_digits(2, 1), "26");
    test::set_cell(3, 1, "");
    eliminate_listed(solver.board, 3, 1, 1, 2, 3);
    // Three from the first cell plus two (4 and 8) from the second; the empty cell adds none.
    EXPECT_EQ(solver.board.elimination_count, 5);
}

// init_candidates writes the tables in one pass unless a trace of the
// eliminations is wanted; both ways must leave the same record.
TEST(InitCandidates, OnePassEqualsPlacingTheCluesOneByOne) {
    // A fixed seed gives the same grids on each run, so a failure can be repeated from the type
    // and trial it prints. The result uses the upper bits of the state because the low bits of
    // such a generator repeat after short cycles.
    std::uint32_t state = 12345;
    auto next = [&state] { state = state * 1103515245u + 12345u; return (state >> 16) & 0x7FFF; };
    for (int type : {1, 4, 5, 8}) {
        for (int trial = 0; trial < 200; ++trial) {
            test::reset_state();
            solver.puzzle_type = static_cast<PuzzleType>(type);
            // Random clues, clashing ones included: the tables' rules hold for any grid.
            for (int r = 1; r <= 9; ++r) {
                // The first draw leaves a clue in about one cell of three, some 27 a grid; the
                // second picks its digit from 1 to 9.
                for (int c = 1; c <= 9; ++c) solver.board.puzzle_grid[r][c] = next() % 3 == 0 ? static_cast<int>(next() % 9 + 1) : 0;
            }
            // Both ways start from the same non-zero count, so the totals compared below differ
            // only if the ways treat the count differently.
            solver.board.elimination_count = 7;
            {
                // The trace lasts until the closing brace, so this call places clues one by one
                // and the later call, outside the scope, takes the single pass.
                test::TraceScope trace;
                test::init_tables();
            }
            // Both ways work in the one shared solver, so the first result has to be copied out
            // before the second overwrites it.
            Solver one_by_one = solver;
            solver.board.elimination_count = 7;
            test::init_tables();
            ASSERT_EQ(std::memcmp(one_by_one.board.cand_mask, solver.board.cand_mask, sizeof solver.board.cand_mask), 0) << type << " " << trial;
            ASSERT_EQ(std::memcmp(one_by_one.board.cand_count, solver.board.cand_count, sizeof solver.board.cand_count), 0) << type << " " << trial;
            ASSERT_EQ(one_by_one.board.placed_count, solver.board.placed_count);
            ASSERT_EQ(one_by_one.board.elimination_count, solver.board.elimination_count) << type << " " << trial;
        }
    }
}

// The candidate string shown to a person is derived from the mask: position
// d-1 holds '0'+d exactly while bit d-1 is set.
TEST(CandidateString, ShowsEverySetOfDigits) {
    test::reset_state();
    // Covers all 512 subsets of nine digits. Mask 5, for instance, has bits 0 and 2 set, so the
    // digits are 13 and the text is 103000000; mask 0 is the empty cell.
    for (int mask = 0; mask < 512; ++mask) {
        std::string digits, expected;
        for (int d = 1; d <= 9; ++d) {
            const bool listed = (mask >> (d - 1)) & 1;
            if (listed) digits += static_cast<char>('0' + d);
            expected += listed ? static_cast<char>('0' + d) : '0';
        }
        test::set_cell(3, 7, digits.c_str());
        ASSERT_EQ(digit_mask(solver.board, 3, 7), mask) << digits;
        ASSERT_EQ(test::candidate_text(3, 7), expected);
    }
}

TEST(Snapshot, RestoreGivesBackTablesAndPlacedCount) {
    start_empty(PuzzleType::kDiagonalTechnique);
    place_digit(solver.board, 1, 1, 2);
    save_snapshot(solver.board);
    // Local copies taken at the moment of saving give a reference that the later placements and
    // the restore cannot alter.
    std::uint16_t masks[kSlots];
    std::int16_t counts[kSlots];
    std::memcpy(masks, solver.board.cand_mask, sizeof masks);
    std::memcpy(counts, solver.board.cand_count, sizeof counts);
    // Two placements and a lone elimination disturb cells, summaries and the placed count, so the
    // restore has to bring all of them back, the count to 1.
    place_digit(solver.board, 5, 5, 9);
    place_digit(solver.board, 9, 1, 9);
    eliminate_candidate(solver.board, 7, 7, 4);
    restore_snapshot(solver.board);
    EXPECT_EQ(solver.board.placed_count, 1);
    EXPECT_EQ(std::memcmp(masks, solver.board.cand_mask, sizeof masks), 0);
    EXPECT_EQ(std::memcmp(counts, solver.board.cand_count, sizeof counts), 0);
}

}  // namespace
}  // namespace kz
