// kzgen's run: the start pause, the switch, the attempts, the files and the
// closing texts.
#include "commands/kzgen_run.h"

#include "commands/console_texts.h"
#include "generate/attempt_loop.h"
#include "generate/generator.h"
#include "generate/parallel_attempts.h"
#include "output/puzzle_files.h"
#include "solver/solution_path.h"

namespace kz {

void start_run(Generator& gen, int clock, int argc, const char* const* argv) {
    settle_workers();
    gen.load(AttemptRecord{});
    seed_from_clock_value(gen, clock);
    gen.settings.symmetry_mode = Symmetry::kUnset;
    gen.attempt_counter = print_attempt_counter;
    read_switch(gen, argc, argv);
}

int run_kzgen(int argc, const char* const* argv) {
    // The run's generator, owned by the main thread for the whole run.
    static Generator gen;
    return run_kzgen(gen, argc, argv);
}

int run_kzgen(Generator& gen, int argc, const char* const* argv) {
    const int workers = workers_from_environment();
    if (workers == 0) return 2;
    pause_seconds(1);
    // The second is read first: starting the workers never moves the run
    // into the next one.
    const int clock = clock_value();
    set_worker_count(workers);
    start_run(gen, clock, argc, argv);
    show_banner(gen);
    make_puzzle(gen);

    // A puzzle that was made but could not be written is a failure of its
    // own: a caller must be able to tell it from a written set.
    int status = 0;
    if (gen.solver.solve_status == 1) {
        record_solution_path(gen.solver);
        build_hint_lists(gen.solver);
        if (write_puzzle_files(publish(gen.solver), ".")) {
            print_success();
        } else {
            print_cannot_write();
            status = kStatusNotWritten;
        }
    } else {
        print_failure();
    }
    if (gen.solver.puzzle_type == kTypeOrdinaryEasy) pause_seconds(2);
    return status;
}

}  // namespace kz
