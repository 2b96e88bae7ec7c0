// Google Benchmark of one full solve from the clues, the step that clue
// removal repeats after every removal.  The puzzles are made by the program
// itself from fixed seeds, so the figures compare across changes.
#include <benchmark/benchmark.h>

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

namespace {

// Makes the puzzle of `sw` for a fixed seed and leaves its settings in gen.solver.
// The generator is seeded with `seed` itself (no clock skip), which keeps the
// benchmark's puzzles those of its first measurements.
bool prepare(const char* sw, std::uint32_t seed) {
    std::string error;
    const std::optional<PuzzleSpec> asked = parse_switch(sw, error);
    if (!asked) return false;
    start_puzzle(gen, *asked, 0);
    gen.random.seed(seed);
    return make_puzzle(gen) > 0;
}

void BM_SolvePuzzle(benchmark::State& state, const char* sw, bool as_generator) {
    if (!prepare(sw, 12345)) {
        state.SkipWithError("no puzzle accepted for this seed");
        return;
    }
    int grid[10][10];
    std::memcpy(grid, gen.solver.board.puzzle_grid, sizeof grid);
    gen.solver.options.singles_in_any_order = as_generator;
    for (auto _ : state) {
        std::memcpy(gen.solver.board.puzzle_grid, grid, sizeof grid);
        solve_puzzle(gen.solver);
        benchmark::DoNotOptimize(gen.solver.board.placed_count);
    }
    gen.solver.options.singles_in_any_order = false;
    state.counters["solves/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

BENCHMARK_CAPTURE(BM_SolvePuzzle, easy_ordinary, "/11", false);
BENCHMARK_CAPTURE(BM_SolvePuzzle, easy_ordinary_as_generator, "/11", true);
BENCHMARK_CAPTURE(BM_SolvePuzzle, easy_diagonal, "/21", false);
BENCHMARK_CAPTURE(BM_SolvePuzzle, easy_diagonal_as_generator, "/21", true);
BENCHMARK_CAPTURE(BM_SolvePuzzle, level1_ordinary, "/12", false);
BENCHMARK_CAPTURE(BM_SolvePuzzle, level1_ordinary_as_generator, "/12", true);
BENCHMARK_CAPTURE(BM_SolvePuzzle, level2_ordinary, "/13", false);
BENCHMARK_CAPTURE(BM_SolvePuzzle, level2_ordinary_as_generator, "/13", true);
BENCHMARK_CAPTURE(BM_SolvePuzzle, level3_ordinary, "/14", false);
BENCHMARK_CAPTURE(BM_SolvePuzzle, level3_ordinary_as_generator, "/14", true);
BENCHMARK_CAPTURE(BM_SolvePuzzle, level4_ordinary, "/15", false);
BENCHMARK_CAPTURE(BM_SolvePuzzle, level4_ordinary_as_generator, "/15", true);
BENCHMARK_CAPTURE(BM_SolvePuzzle, level2_diagonal, "/23", false);
BENCHMARK_CAPTURE(BM_SolvePuzzle, level2_diagonal_as_generator, "/23", true);
BENCHMARK_CAPTURE(BM_SolvePuzzle, guess_ordinary, "/16", false);
BENCHMARK_CAPTURE(BM_SolvePuzzle, guess_ordinary_as_generator, "/16", true);

}  // namespace

BENCHMARK_MAIN();
