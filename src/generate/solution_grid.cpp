// Solution grids.
//
// A solution is not searched for: one of the stored seeds is disguised by
// transformations that keep it valid.  Relabelling the digits, flipping the
// rows and turning the square map each long diagonal onto a diagonal, so they
// are all a diagonal puzzle may use; the ordinary types also swap bands,
// stacks, rows and columns, which keeps only rows, columns and boxes valid.
// The draws are taken in one fixed order, so a seed of the generator always
// gives the same grid.  The diagonal search (first switch character 3) keeps
// shuffling an ordinary grid until both diagonals happen to be valid.
#include "generate/solution_grid.h"

#include <cstring>

#include "generate/generator.h"
#include "core/random.h"
#include "core/geometry.h"

namespace kz {

namespace {

using Grid = int[10][10];

void swap_rows(Generator& gen, int a, int b) {
    for (int c = 1; c <= 9; ++c) {
        const int t = gen.solver.board.puzzle_grid[a][c];
        gen.solver.board.puzzle_grid[a][c] = gen.solver.board.puzzle_grid[b][c];
        gen.solver.board.puzzle_grid[b][c] = t;
    }
}

void swap_columns(Generator& gen, int a, int b) {
    for (int r = 1; r <= 9; ++r) {
        const int t = gen.solver.board.puzzle_grid[r][a];
        gen.solver.board.puzzle_grid[r][a] = gen.solver.board.puzzle_grid[r][b];
        gen.solver.board.puzzle_grid[r][b] = t;
    }
}

void relabel_digits(Generator& gen) {
    int perm[10];
    for (int d = 0; d <= 9; ++d) perm[d] = d;
    for (int k = 0; k < 9; ++k) {
        const int a = gen.random.draw(9) + 1;
        const int b = gen.random.draw(9) + 1;
        const int t = perm[a];
        perm[a] = perm[b];
        perm[b] = t;
    }
    for (int r = 1; r <= 9; ++r) {
        for (int c = 1; c <= 9; ++c) gen.solver.board.puzzle_grid[r][c] = perm[gen.solver.board.puzzle_grid[r][c]];
    }
}

void reverse_rows(Generator& gen) {
    for (int r = 1; r <= 4; ++r) swap_rows(gen, r, 10 - r);
}

// A quarter turn counter-clockwise: the old top row becomes the new left
// column read upwards.
void quarter_turn(Generator& gen) {
    Grid old;
    std::memcpy(old, gen.solver.board.puzzle_grid, sizeof old);
    for (int r = 1; r <= 9; ++r) {
        for (int c = 1; c <= 9; ++c) gen.solver.board.puzzle_grid[r][c] = old[c][10 - r];
    }
}

void swap_bands_and_stacks(Generator& gen) {
    for (int round = 0; round < 3; ++round) {
        const int a = 3 * gen.random.draw(3) + 1;
        const int b = 3 * gen.random.draw(3) + 1;
        for (int i = 0; i < 3; ++i) swap_rows(gen, a + i, b + i);
        const int a2 = 3 * gen.random.draw(3) + 1;
        const int b2 = 3 * gen.random.draw(3) + 1;
        for (int i = 0; i < 3; ++i) swap_columns(gen, a2 + i, b2 + i);
    }
}

void swap_lines_within_bands(Generator& gen) {
    for (int round = 0; round < 3; ++round) {
        int row[6], col[6];
        for (int k = 0; k < 6; ++k) {
            row[k] = gen.random.draw(3) + 3 * (k / 2) + 1;
            col[k] = gen.random.draw(3) + 3 * (k / 2) + 1;
        }
        for (int k = 0; k < 6; k += 2) swap_rows(gen, row[k], row[k + 1]);
        for (int k = 0; k < 6; k += 2) swap_columns(gen, col[k], col[k + 1]);
    }
}

// Sum of the digits in unit u of the geometry table.
int unit_sum(Generator& gen, const UnitCells& u) {
    int sum = 0;
    for (const std::uint8_t s : u.cell) sum += gen.solver.board.puzzle_grid[row_of(s)][col_of(s)];
    return sum;
}

}  // namespace

Stop pick_seed_grid(Generator& gen) {
    // The ordinary types of a switch draw from every seed; the others, no
    // type chosen included, from the diagonal ones.
    const PuzzleType type = gen.solver.puzzle_type;
    const bool every_seed = type == PuzzleType::kOrdinaryEasy || type == PuzzleType::kOrdinaryTechnique ||
                            type == PuzzleType::kOrdinaryGuess;
    const int k = every_seed ? gen.random.draw(kSeedGridCount) : gen.random.draw(kDiagonalSeedGridCount);
    const char* seed = kSeedGrids[k];
    for (int r = 1; r <= 9; ++r) {
        for (int c = 1; c <= 9; ++c) gen.solver.board.puzzle_grid[r][c] = seed[9 * (r - 1) + (c - 1)] - '0';
    }
    if (gen.settings.diagonal_search != 1) return Stop::kNone;

    // The search shuffles ordinary grids until one holds both diagonals, or
    // the caller's key test stops it.
    const KeyTest* const keys = gen.hooks.key_test;
    if (keys != nullptr) keys->begin();
    for (;;) {
        const Stop stop = shuffle_grid(gen, PuzzleType::kOrdinaryEasy);
        if (stop != Stop::kNone) {
            if (keys != nullptr) keys->end();
            return stop;
        }
        if (check_diagonals(gen) == 0) break;
        if (keys != nullptr && keys->waiting()) {
            keys->abort();
            return gen.solver.stop = Stop::kKeyPressed;
        }
    }
    if (keys != nullptr) keys->end();
    return Stop::kNone;
}

Stop shuffle_grid(Generator& gen, PuzzleType type) {
    relabel_digits(gen);
    if (gen.random.draw(2) == 0) reverse_rows(gen);
    const int q = gen.random.draw(4) + 2;
    for (int t = 1; t < q; ++t) quarter_turn(gen);
    if (!is_diagonal(type)) {
        swap_bands_and_stacks(gen);
        swap_lines_within_bands(gen);
    }
    if (validate_grid(gen, type) != 0) return gen.solver.stop = Stop::kBrokenGrid;
    std::memcpy(gen.solver.board.solution_grid, gen.solver.board.puzzle_grid, sizeof gen.solver.board.solution_grid);
    gen.solver.board.clue_count = 81;
    return Stop::kNone;
}

int validate_grid(Generator& gen, PuzzleType type) {
    for (int r = 1; r <= 9; ++r) {
        if (unit_sum(gen, row_unit(r)) != 45) return 1;
    }
    for (int c = 1; c <= 9; ++c) {
        if (unit_sum(gen, column_unit(c)) != 45) return 2;
    }
    for (int b = 1; b <= 9; ++b) {
        if (unit_sum(gen, box_unit(SlotBox{b})) != 45) return 3;
    }
    if (is_diagonal(type)) {
        if (unit_sum(gen, main_diagonal_unit()) != 45) return 4;
        if (unit_sum(gen, anti_diagonal_unit()) != 45) return 5;
    }
    return 0;
}

int check_diagonals(Generator& gen) {
    const Grid& g = gen.solver.board.puzzle_grid;
    for (int p = 1; p <= 8; ++p) {
        for (int q = p + 1; q <= 9; ++q) {
            if (g[p][p] != 0 && g[p][p] == g[q][q]) return 1;
            if (g[p][10 - p] != 0 && g[p][10 - p] == g[q][10 - q]) return 1;
        }
    }
    return 0;
}

}  // namespace kz
