// kzbench: time to an accepted puzzle, per switch, over a fixed set of clock
// values.
//
//   kzbench [--threads N] [SWITCH...]
//
// The workers are N, else KZGEN_THREADS, else the processors the process may
// run on, as in kzgen.  For every switch and every clock value it does what a run does after its
// start pause - seed the generator from the value with the switch's PuzzleSpec, make
// attempts until one is accepted - and reports the median, lowest and highest
// wall time, the attempts, and the solver runs per second (the runs of the
// attempts up to the accepted one, as one worker makes them, over the wall
// time).  The pauses on the wall clock and the file writing are left out.
// The last line gives the peak resident size of the process.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "generate/attempt_loop.h"
#include "generate/parallel_attempts.h"
#include "generate/switch_reading.h"
#include "generate/generator.h"
#include "core/random.h"
#include "solver/solve_loop.h"

using namespace kz;

namespace {
// The benchmark's generator, on the main thread.
Generator gen;
}  // namespace

namespace {

// Clock values hh0mm0ss of twelve seconds spread over a day.
constexpr int kClockValues[] = {13045007, 1002003, 6030012, 8000000, 9009009, 10000059,
                                12034056, 15015015, 17002033, 19045000, 21010010, 23059059};
constexpr const char* kDefaultSwitches[] = {"/11", "/1133", "/1122", "/21", "/12", "/22", "/13", "/23",
                                            "/14", "/24", "/15", "/25", "/16", "/26", "/31"};

struct Sample {
    double seconds;
    int attempt;
    long long runs;
};

Sample make_one(const PuzzleSpec& asked, int clock) {
    // The attempts the previous puzzle dropped finish outside the timing.
    settle_workers();
    const long long runs_before = gen.solver_runs;
    const auto start = std::chrono::steady_clock::now();
    const int attempt = make_puzzle_at(gen, asked, clock);
    const auto end = std::chrono::steady_clock::now();
    return {std::chrono::duration<double>(end - start).count(), attempt, gen.solver_runs - runs_before};
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<const char*> switches;
    int workers = 0;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--threads") == 0 && i + 1 < argc) {
            workers = std::atoi(argv[++i]);
            if (workers < 1 || workers > kMaxWorkers) {
                std::fprintf(stderr, "kzbench: --threads takes a whole number from 1 to %d\n", kMaxWorkers);
                return 2;
            }
        } else {
            switches.push_back(argv[i]);
        }
    }
    if (switches.empty()) switches.assign(std::begin(kDefaultSwitches), std::end(kDefaultSwitches));
    if (workers == 0) workers = workers_from_environment();
    if (workers == 0) return 2;
    set_worker_count(workers);
    std::printf("workers %d\n", workers);

    std::printf("%-7s %10s %10s %10s %9s %10s %13s\n", "switch", "median ms", "min ms", "max ms", "accepted",
                "attempts", "solver runs/s");
    for (const char* sw : switches) {
        std::string error;
        const std::optional<PuzzleSpec> asked = parse_switch(sw, error);
        if (!asked) {
            std::fprintf(stderr, "kzbench: %s\n", error.c_str());
            return 2;
        }
        std::vector<Sample> samples;
        for (int clock : kClockValues) samples.push_back(make_one(*asked, clock));
        std::vector<double> ms;
        double total_seconds = 0;
        long long total_runs = 0;
        int accepted = 0;
        long long attempts = 0;
        for (const Sample& s : samples) {
            ms.push_back(s.seconds * 1000);
            total_seconds += s.seconds;
            total_runs += s.runs;
            accepted += s.attempt > 0;
            attempts += s.attempt;
        }
        std::sort(ms.begin(), ms.end());
        const double median = (ms[ms.size() / 2 - 1] + ms[ms.size() / 2]) / 2;
        std::printf("%-7s %10.1f %10.1f %10.1f %6d/%-2zu %10lld %13.0f\n", sw, median, ms.front(), ms.back(), accepted,
                    samples.size(), attempts, total_runs / total_seconds);
        std::fflush(stdout);
    }
    settle_workers();
    struct rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    std::printf("peak resident size %ld KiB\n", usage.ru_maxrss);
    return 0;
}
