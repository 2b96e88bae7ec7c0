// Google Benchmark of one full solve from the clues, the step that clue
// removal repeats after every removal.  The puzzles are made by the program
// itself from fixed seeds, so the figures compare across changes.
#include <benchmark/benchmark.h>

#include <cstring>

#include "driver/attempt_loop.h"
#include "driver/console_texts.h"
#include "driver/puzzle_state.h"
#include "driver/random.h"
#include "solver/solve_loop.h"

using namespace kz;

namespace {

// Makes the puzzle of `sw` for a fixed seed and leaves its settings in ps.
// The generator is seeded with `seed` itself (no clock skip), which keeps the
// benchmark's puzzles those of its first measurements.
bool prepare(const char* sw, std::uint32_t seed) {
    const char* argv[] = {"solver_bench", sw, nullptr};
    start_run(0, 2, argv);
    seed_generator(seed);
    return make_puzzle() > 0;
}

void BM_SolvePuzzle(benchmark::State& state, const char* sw) {
    if (!prepare(sw, 12345)) {
        state.SkipWithError("no puzzle accepted for this seed");
        return;
    }
    int grid[10][10];
    std::memcpy(grid, ps.puzzle_grid, sizeof grid);
    for (auto _ : state) {
        std::memcpy(ps.puzzle_grid, grid, sizeof grid);
        solve_puzzle();
        benchmark::DoNotOptimize(ps.placed_count);
    }
    state.counters["solves/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

BENCHMARK_CAPTURE(BM_SolvePuzzle, easy_ordinary, "/11");
BENCHMARK_CAPTURE(BM_SolvePuzzle, easy_diagonal, "/21");
BENCHMARK_CAPTURE(BM_SolvePuzzle, level1_ordinary, "/12");
BENCHMARK_CAPTURE(BM_SolvePuzzle, level2_ordinary, "/13");
BENCHMARK_CAPTURE(BM_SolvePuzzle, level3_ordinary, "/14");
BENCHMARK_CAPTURE(BM_SolvePuzzle, level4_ordinary, "/15");
BENCHMARK_CAPTURE(BM_SolvePuzzle, level2_diagonal, "/23");
BENCHMARK_CAPTURE(BM_SolvePuzzle, guess_ordinary, "/16");

}  // namespace

BENCHMARK_MAIN();
