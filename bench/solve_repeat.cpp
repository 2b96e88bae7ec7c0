// solve_repeat: the solve of one solver_bench puzzle, repeated, for counting
// its instructions.
//
//   solve_repeat SWITCH COUNT [--as-generator]
//
// Makes the puzzle solver_bench times for SWITCH (the generator seeded with
// 12345) and solves it COUNT times from its clues, with the singles placed in
// any order under --as-generator, as clue removal places them.  Under
// callgrind, the instructions of one solve are the difference between a run
// with COUNT solves and one with none, over COUNT (bench/solve_instructions.sh).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "generate/attempt_loop.h"
#include "generate/generator.h"
#include "generate/switch_reading.h"
#include "core/random.h"
#include "solver/solve_loop.h"

using namespace kz;

namespace {
// The benchmark's generator, on the main thread.
Generator gen;
}  // namespace

int main(int argc, char** argv) {
    if (argc < 3 || (argc == 4 && std::strcmp(argv[3], "--as-generator") != 0) || argc > 4) {
        std::fprintf(stderr, "usage: solve_repeat SWITCH COUNT [--as-generator]\n");
        return 2;
    }
    const int count = std::atoi(argv[2]);
    std::string error;
    const std::optional<PuzzleSpec> asked = parse_switch(argv[1], error);
    if (!asked) {
        std::fprintf(stderr, "solve_repeat: %s\n", error.c_str());
        return 2;
    }
    start_puzzle(gen, *asked, 0);
    gen.random.seed(12345);
    if (make_puzzle(gen) == 0) {
        std::fprintf(stderr, "solve_repeat: no puzzle accepted for %s\n", argv[1]);
        return 1;
    }
    int grid[10][10];
    std::memcpy(grid, gen.solver.board.puzzle_grid, sizeof grid);
    gen.solver.options.singles_in_any_order = argc == 4;
    int placed = 0;
    for (int i = 0; i < count; ++i) {
        std::memcpy(gen.solver.board.puzzle_grid, grid, sizeof grid);
        solve_puzzle(gen.solver);
        placed += gen.solver.board.placed_count;
    }
    std::printf("%s: %d solves, %d cells placed\n", argv[1], count, placed);
    return 0;
}
