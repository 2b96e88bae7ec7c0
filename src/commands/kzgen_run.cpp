// kzgen's run: the start pause, the switch, the attempts, the files and the
// closing texts.
#include "commands/kzgen_run.h"

#include <optional>

#include "commands/console_texts.h"
#include "generate/attempt_loop.h"
#include "generate/generator.h"
#include "generate/parallel_attempts.h"
#include "output/puzzle_files.h"
#include "solver/solution_path.h"

namespace kz {

MakeHooks kzgen_hooks() { return {print_attempt_counter, &console_key_test()}; }

namespace {

// The status of a run whose console text `printed` went as it went: none
// while it was printed, else 1, said on standard error.
std::optional<int> ended_by(Conversion printed) {
    if (printed == Conversion::kDone) return std::nullopt;
    return say_not_printed(printed);
}

// The status of a run that made its puzzle, whose files were written as
// `written` says.  A puzzle that was made but could not be written is a
// failure of its own: a caller must be able to tell it from a written set.
int status_after_writing(FileResult written) {
    switch (written) {
        case FileResult::kWritten: return ended_by(print_success()).value_or(0);
        case FileResult::kNotWritten: return ended_by(print_cannot_write()).value_or(kStatusNotWritten);
        case FileResult::kNoConverter: return say_not_printed(Conversion::kNoConverter);
        case FileResult::kUnconvertible: break;
    }
    return say_not_printed(Conversion::kUnconvertible);
}

}  // namespace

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
    // Reading the argument draws nothing: the puzzle depends on the clock
    // value and the switch alone, however long the usage text and the wait
    // for Enter take.
    PuzzleSpec asked;
    if (const std::optional<int> end = read_switch(argc, argv, asked)) return *end;
    if (const std::optional<int> end = ended_by(show_banner(asked))) return *end;
    // A stop (a key pressed in the diagonal search, broken tables) ends the
    // run at once, with nothing more printed.
    make_puzzle_at(gen, asked, clock, kzgen_hooks());
    if (gen.solver.stop != Stop::kNone) return 1;

    int status = 0;
    if (gen.solver.solve_status == SolveStatus::kProgressing) {
        record_solution_path(gen.solver);
        if (gen.solver.stop != Stop::kNone) return 1;
        build_hint_lists(gen.solver);
        status = status_after_writing(write_puzzle_files(publish(gen.solver), "."));
    } else {
        status = ended_by(print_failure()).value_or(0);
    }
    if (status == 1) return status;
    if (gen.solver.puzzle_type == PuzzleType::kOrdinaryEasy) pause_seconds(2);
    return status;
}

}  // namespace kz
