// Solution grids: seed choice, the fixed number of draws, validity, and the
// diagonal search with its key-press abort.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "commands/console_texts.h"
#include "generate/solution_grid.h"
#include "generate/generator.h"
#include "core/random.h"
#include "support/fake_platform.h"
#include "support/fixtures.h"

namespace kz {
namespace {

// Tests how a complete grid is picked, shuffled and validated, working on the global generator and
// solver that are reset, loaded and reseeded between runs. Helper predicates judge a grid by its
// digits alone, so a result is not measured by the validation code under test. Since the draws
// come from generator.random, a test can seed it, take draws itself, then seed it again with the
// same number to predict what the called code will see. The diagonal search tests also reset the
// fake platform, whose counters show whether the terminal was watched and how often a key was
// looked for.
bool is_permutation_of_digits(const int values[9]) {
    int seen = 0;
    for (int i = 0; i < 9; ++i) {
        if (values[i] < 1 || values[i] > 9) return false;
        seen |= 1 << values[i];
    }
    // Bits 1 to 9 make 0x3FE. With nine values in range, a repeat must leave some other bit clear:
    // 1 1 3 4 5 6 7 8 9 gives 0x3FA, as bit 2 is missing.
    return seen == 0x3FE;
}

// Every row, column and box (and, when asked, both diagonals) of the grid
// holds 1-9 once.
bool valid_solution(const int g[10][10], bool diagonals) {
    int v[9];
    for (int i = 1; i <= 9; ++i) {
        for (int k = 0; k < 9; ++k) v[k] = g[i][k + 1];
        if (!is_permutation_of_digits(v)) return false;
        for (int k = 0; k < 9; ++k) v[k] = g[k + 1][i];
        if (!is_permutation_of_digits(v)) return false;
        // The offsets are added to a 1-based position inside the box, so k walks it row by row: k
        // = 5 reads row offset + 2, column offset + 3.
        for (int k = 0; k < 9; ++k) v[k] = g[box_row_offset(SlotBox{i}) + k / 3 + 1][box_col_offset(SlotBox{i}) + k % 3 + 1];
        if (!is_permutation_of_digits(v)) return false;
    }
    if (diagonals) {
        for (int k = 0; k < 9; ++k) v[k] = g[k + 1][k + 1];
        if (!is_permutation_of_digits(v)) return false;
        // Runs from the top right (1, 9) at k = 0 to the bottom left (9, 1) at k = 8.
        for (int k = 0; k < 9; ++k) v[k] = g[k + 1][9 - k];
        if (!is_permutation_of_digits(v)) return false;
    }
    return true;
}

// True when the grid is seed s under one of the eight symmetries of the
// square and a relabelling of the digits.
bool is_transformed_seed(const int g[10][10], int s) {
    // The three bits of sym switch a row mirror, a column mirror and a transpose, which together
    // give the eight symmetries. The transpose comes after the mirrors: sym 5 sends (1, 2) to (9,
    // 2) and then to (2, 9).
    for (int sym = 0; sym < 8; ++sym) {
        int map[10] = {0};
        bool ok = true;
        for (int r = 1; r <= 9 && ok; ++r) {
            for (int c = 1; c <= 9 && ok; ++c) {
                int rr = r, cc = c;
                if (sym & 1) rr = 10 - rr;
                if (sym & 2) cc = 10 - cc;
                if (sym & 4) { const int t = rr; rr = cc; cc = t; }
                const int seed_digit = kSeedGrids[s][9 * (rr - 1) + (cc - 1)] - '0';
                // The first cell holding a seed digit fixes its new label, and later cells must
                // agree; 0 means no label yet. Two seed digits sharing one label are not caught
                // here, so the grid must already have passed valid_solution, which a grid with
                // fewer than nine different digits cannot.
                if (map[seed_digit] == 0) map[seed_digit] = g[r][c];
                ok = map[seed_digit] == g[r][c];
            }
        }
        if (ok) return true;
    }
    return false;
}

TEST(SeedGrids, AreValidAndTheFirst28HoldBothDiagonals) {
    for (int s = 0; s < kSeedGridCount; ++s) {
        test::reset_state();
        test::load_grid(kSeedGrids[s]);
        EXPECT_TRUE(valid_solution(solver.board.puzzle_grid, false)) << s;
        // An equality, not a one-way check: the seeds from kDiagonalSeedGridCount on must fail on
        // at least one diagonal, so the split point is exact.
        EXPECT_EQ(valid_solution(solver.board.puzzle_grid, true), s < kDiagonalSeedGridCount) << s;
        // The first column of each seed reads 1 to 9 downwards. The broken-grid test below relies
        // on this when it overwrites cell (1, 1).
        for (int r = 1; r <= 9; ++r) EXPECT_EQ(solver.board.puzzle_grid[r][1], r) << s;
    }
}

TEST(PickSeedGrid, DrawsFromAllSeedsForOrdinaryTypesAndTheDiagonalOnesOtherwise) {
    struct Case { int type, seeds; };
    // Type 0 is expected to draw from the 28 diagonal seeds, like types 4 to 6.
    for (const Case& c : {Case{1, 39}, Case{2, 39}, Case{3, 39}, Case{4, 28}, Case{5, 28}, Case{6, 28}, Case{0, 28}}) {
        for (std::uint32_t seed = 1; seed < 40; ++seed) {
            test::reset_state();
            solver.puzzle_type = static_cast<PuzzleType>(c.type);
            generator.random.seed(seed);
            // Predicts the index from the first draw; seeding again hands pick_seed_grid that same
            // draw.
            const int k = generator.random.next() % c.seeds;
            generator.random.seed(seed);
            pick_seed_grid(generator);
            char expected[82];
            std::memcpy(expected, kSeedGrids[k], 81);
            expected[81] = '\0';
            EXPECT_EQ(test::grid_text(solver.board.puzzle_grid), expected) << c.type << " " << seed;
        }
    }
}

TEST(ShuffleGrid, TakesTwentyDrawsForDiagonalTypesAndSixtyEightOtherwise) {
    struct Case { int type, draws; };
    // Type 0 takes the 68 draws of the ordinary types here, although its seed is picked from the
    // diagonal ones.
    for (const Case& c : {Case{1, 68}, Case{3, 68}, Case{0, 68}, Case{4, 20}, Case{6, 20}}) {
        test::reset_state();
        test::load_grid(kSeedGrids[0]);
        generator.random.seed(777);
        shuffle_grid(generator, static_cast<PuzzleType>(c.type));
        // The draws are counted indirectly: the number that follows the shuffle must be the one
        // that follows c.draws plain draws from the same seed.
        const int after = generator.random.next();
        generator.random.seed(777);
        for (int i = 0; i < c.draws; ++i) generator.random.next();
        EXPECT_EQ(after, generator.random.next()) << c.type;
    }
}

TEST(ShuffleGrid, KeepsGridsValidAndCopiesTheSolution) {
    for (int type : {1, 2, 4, 5}) {
        const bool diagonal = is_diagonal(static_cast<PuzzleType>(type));
        for (std::uint32_t seed = 0; seed < 300; ++seed) {
            test::reset_state();
            solver.puzzle_type = static_cast<PuzzleType>(type);
            generator.random.seed(seed);
            pick_seed_grid(generator);
            // Repeats the draw that chose the seed grid, so that the shuffled result can be traced
            // back to seed k.
            const int k = [&] { generator.random.seed(seed); return generator.random.next() % (diagonal ? 28 : 39); }();
            // Puts the generator just past the draw that chose the seed, so the shuffle continues
            // the sequence from there.
            generator.random.seed(seed);
            generator.random.next();
            shuffle_grid(generator, solver.puzzle_type);
            ASSERT_TRUE(valid_solution(solver.board.puzzle_grid, diagonal)) << type << " " << seed;
            EXPECT_EQ(std::memcmp(solver.board.puzzle_grid, solver.board.solution_grid, sizeof solver.board.puzzle_grid), 0);
            EXPECT_EQ(solver.board.clue_count, 81);
            // A diagonal grid may only be turned, mirrored and relabelled, because swapping single
            // rows or columns can break a diagonal. Ordinary grids are not held to this.
            if (diagonal) {
                EXPECT_TRUE(is_transformed_seed(solver.board.puzzle_grid, k)) << seed;
            }
        }
    }
}

TEST(ShuffleGrid, FixedDrawsGiveAKnownTransformation) {
    // Seeded so that the flip draw is 1 (rows kept) and the turn draw is 3
    // (four turns, orientation kept): the grid is only relabelled.
    for (std::uint32_t seed = 0; seed < 5000; ++seed) {
        // Skips 18 of the shuffle's 20 draws; the 19th is the flip and the 20th the turn. The ||
        // evaluates its left side first, so the two are taken in that order, and the turn is drawn
        // only when the flip fits.
        generator.random.seed(seed);
        for (int i = 0; i < 18; ++i) generator.random.next();
        if (generator.random.next() % 2 != 1 || generator.random.next() % 4 != 3) continue;
        test::reset_state();
        test::load_grid(kSeedGrids[3]);
        generator.random.seed(seed);
        shuffle_grid(generator, PuzzleType::kDiagonalEasy);
        // Compares each cell with the same cell of the seed, so unlike is_transformed_seed it
        // accepts no mirror or turn.
        int map[10] = {0};
        for (int r = 1; r <= 9; ++r) {
            for (int c = 1; c <= 9; ++c) {
                const int from = kSeedGrids[3][9 * (r - 1) + c - 1] - '0';
                if (map[from] == 0) map[from] = solver.board.puzzle_grid[r][c];
                ASSERT_EQ(map[from], solver.board.puzzle_grid[r][c]) << "not a pure relabelling, seed " << seed;
            }
        }
        // One matching seed is enough; the FAIL below is reached only when none of the 5000 fits.
        return;
    }
    FAIL() << "no seed with flip 1 and turn 3 found";
}

TEST(ValidateGrid, ReportsTheFirstFailingCheck) {
    test::reset_state();
    test::load_grid(kSeedGrids[0]);
    EXPECT_EQ(validate_grid(generator, PuzzleType::kDiagonalEasy), 0);

    // Swapping two columns of one stack keeps rows, columns and boxes but
    // breaks the diagonals.
    for (int r = 1; r <= 9; ++r) std::swap(solver.board.puzzle_grid[r][1], solver.board.puzzle_grid[r][2]);
    EXPECT_EQ(validate_grid(generator, PuzzleType::kDiagonalEasy), 4);
    // The same grid passes for an ordinary type, for which the diagonals are not checked.
    EXPECT_EQ(validate_grid(generator, PuzzleType::kOrdinaryTechnique), 0);

    // Row 5, column 5 and the middle box all lose their sum of 45, but the rows are checked first,
    // hence 1.
    solver.board.puzzle_grid[5][5] += 1;
    EXPECT_EQ(validate_grid(generator, PuzzleType::kOrdinaryTechnique), 1);
    test::load_grid(kSeedGrids[0]);
    std::swap(solver.board.puzzle_grid[1][1], solver.board.puzzle_grid[1][2]);  // row sums kept
    // Both cells lie in row 1 and in the first box, so only columns 1 and 2 change their sums.
    EXPECT_EQ(validate_grid(generator, PuzzleType::kOrdinaryTechnique), 2);
    test::load_grid(kSeedGrids[0]);
    for (int c = 1; c <= 9; ++c) std::swap(solver.board.puzzle_grid[3][c], solver.board.puzzle_grid[4][c]);  // rows across bands
    // Whole rows were exchanged, so each row and column keeps its digits, while the boxes of the
    // upper two bands now mix rows.
    EXPECT_EQ(validate_grid(generator, PuzzleType::kOrdinaryTechnique), 3);
}

TEST(ValidateGrid, AFailingShuffleStopsTheAttempt) {
    test::reset_state();
    test::load_grid(kSeedGrids[0]);
    // Cell (1, 1) of a seed holds 1, so the sum becomes 45 - 1 + 9.
    solver.board.puzzle_grid[1][1] = 9;  // row 1 now sums to 53
    generator.random.seed(1);
    EXPECT_EQ(shuffle_grid(generator, PuzzleType::kOrdinaryEasy), Stop::kBrokenGrid);
    EXPECT_EQ(solver.stop, Stop::kBrokenGrid);
    EXPECT_EQ(solver.board.clue_count, 0) << "the broken grid was taken as a solution";
}

TEST(CheckDiagonals, FindsARepeatedDigitOnEitherDiagonalIgnoringBlanks) {
    test::reset_state();
    test::load_grid(kSeedGrids[0]);
    EXPECT_EQ(check_diagonals(generator), 0);
    // Copies one end of the main diagonal to the other.
    solver.board.puzzle_grid[9][9] = solver.board.puzzle_grid[1][1];
    EXPECT_EQ(check_diagonals(generator), 1);
    test::load_grid(kSeedGrids[0]);
    // Row and column add up to 10 for both cells, so they share the other diagonal. The reload
    // before this removed the repeat on the main one.
    solver.board.puzzle_grid[9][1] = solver.board.puzzle_grid[2][8];
    EXPECT_EQ(check_diagonals(generator), 1);
    test::load_grid(std::string(81, '0').c_str());  // all blank
    EXPECT_EQ(check_diagonals(generator), 0);
}

TEST(DiagonalSearch, FindsAGridValidOnBothDiagonals) {
    test::reset_state();
    fake::reset();
    generator.hooks.key_test = &console_key_test();
    solver.puzzle_type = PuzzleType::kDiagonalTechnique;
    // With this setting pick_seed_grid searches for a diagonal grid instead of taking a stored
    // seed.
    generator.settings.diagonal_search = 1;
    generator.random.seed(2024);
    pick_seed_grid(generator);
    EXPECT_EQ(solver.puzzle_type, PuzzleType::kDiagonalTechnique);
    EXPECT_TRUE(valid_solution(solver.board.puzzle_grid, true));
    EXPECT_EQ(fake::platform().watch_begins, 1);
    // The watch must have ended by the time the search returns, here and after an abort.
    EXPECT_FALSE(fake::platform().watching);
    EXPECT_GT(fake::platform().key_checks, 0);
    shuffle_grid(generator, solver.puzzle_type);
    EXPECT_TRUE(valid_solution(solver.board.solution_grid, true));
}

TEST(DiagonalSearch, AWaitingKeyEndsTheSearchWithItsStop) {
    test::reset_state();
    fake::reset();
    // The fake reports a key at the third check, so exactly three checks below show that the
    // search stops there.
    fake::platform().key_after_checks = 3;
    generator.hooks.key_test = &console_key_test();
    solver.puzzle_type = PuzzleType::kDiagonalEasy;
    generator.settings.diagonal_search = 1;
    generator.random.seed(2024);
    EXPECT_EQ(pick_seed_grid(generator), Stop::kKeyPressed);
    EXPECT_EQ(solver.stop, Stop::kKeyPressed);
    EXPECT_EQ(solver.puzzle_type, PuzzleType::kDiagonalEasy) << "the search leaves the type as it was";
    EXPECT_EQ(fake::platform().key_checks, 3);
    EXPECT_FALSE(fake::platform().watching);
    EXPECT_EQ(fake::platform().watch_aborts, 1) << "the key and what was typed after it stay for the shell";
}

// Without a key test (kzbatch, kzsite, the benchmarks) the search neither
// watches the terminal nor stops for a key: it finds the same grid.
TEST(DiagonalSearch, WithoutAKeyTestNoKeyIsLookedFor) {
    int with_keys[10][10];
    test::reset_state();
    fake::reset();
    generator.hooks.key_test = &console_key_test();
    solver.puzzle_type = PuzzleType::kDiagonalEasy;
    generator.settings.diagonal_search = 1;
    generator.random.seed(2024);
    ASSERT_EQ(pick_seed_grid(generator), Stop::kNone);
    // Saved now, because the second run resets the solver.
    std::memcpy(with_keys, solver.board.puzzle_grid, sizeof with_keys);

    test::reset_state();
    fake::reset();
    // A key would be reported at the first check, so a search that looked for one would stop at
    // once.
    fake::platform().key_after_checks = 1;
    solver.puzzle_type = PuzzleType::kDiagonalEasy;
    generator.settings.diagonal_search = 1;
    generator.random.seed(2024);
    EXPECT_EQ(pick_seed_grid(generator), Stop::kNone);
    // Equal grids from equal seeds show that looking for keys does not disturb the random draws.
    EXPECT_EQ(std::memcmp(with_keys, solver.board.puzzle_grid, sizeof with_keys), 0);
    EXPECT_EQ(fake::platform().watch_begins, 0);
    EXPECT_EQ(fake::platform().key_checks, 0);
}

}  // namespace
}  // namespace kz
