// The attempt loop.
//
// A run waits for the clock to pass a second boundary, seeds the generator
// from the time of day, and then makes one puzzle after another - a new
// solution grid, clue removal under the solver, grading - until one meets the
// target of its type or the attempts for the type are used up.  The puzzle
// therefore depends only on the switch and the second at which the start pause
// ended.  With several workers the attempts are made at once on separate
// threads (parallel_attempts.cpp) with the same results; one worker runs the
// loop below on the calling thread.  An accepted puzzle is solved once more to
// record its hints and is written to the three files.
#include "driver/attempt_loop.h"

#include "construct/clue_removal.h"
#include "construct/solution_grid.h"
#include "driver/console_texts.h"
#include "driver/parallel_attempts.h"
#include "driver/puzzle_state.h"
#include "driver/random.h"
#include "output/puzzle_files.h"
#include "platform/platform.h"
#include "solver/solution_count.h"
#include "solver/solution_path.h"

namespace kz {

int clock_value() {
    char text[9];
    platform::time_of_day(text);
    text[2] = '0';
    text[5] = '0';
    int value = 0;
    for (int i = 0; i < 8; ++i) value = value * 10 + (text[i] - '0');
    return value;
}

// The clock is read every few milliseconds, so the pause ends within a few
// milliseconds of the second it waits for, well inside that second.
constexpr int kPausePollMilliseconds = 2;

int pause_seconds(int n) {
    const int start = clock_value();
    for (;;) {
        const int now = clock_value();
        if (now > start + n || now < start) return 0;
        platform::sleep_milliseconds(kPausePollMilliseconds);
    }
}

namespace {
int seed_from_clock(int v) {
    seed_generator(static_cast<std::uint32_t>(v));
    return skip_random(v);  // v draws, discarded
}
}  // namespace

int seed_random() { return seed_from_clock(clock_value()); }

void start_run(int clock, int argc, const char* const* argv) {
    settle_workers();
    ps = PuzzleState{};
    seed_from_clock(clock);
    ps.symmetry_mode = '9';
    read_switch(argc, argv);
}

int attempt_limit(int puzzle_type) {
    switch (puzzle_type) {
        case 1: case 4: return 30000;
        case 2: case 5: return 15000;
        default: return 5000;
    }
}

bool attempt_accepted() {
    if (ps.solve_status != 1 || ps.target_level_pending != 0) return false;
    switch (ps.puzzle_type) {
        case 1: case 4: return ps.clue_count < 36;
        case 2: case 5: return ps.rounds_when_solved > 0;
        case 3: case 6:
            // The trial may decide a digit although the other one also leads
            // to a solution; a guess puzzle is published only when its clues
            // have exactly one.
            return ps.trial_result_when_solved == 1 && count_solutions(2) == 1;
        default: return false;
    }
}

namespace {
// The record at the start of the attempt being made, for its second making.
thread_local constinit PuzzleState attempt_start{};

void removal(bool thin_only) {
    if (thin_only) {
        thin_clues();
    } else {
        remove_clues(ps.symmetry_mode);
    }
}
}  // namespace

bool remove_and_accept(bool thin_only) {
    const RemovalSolves chosen = removal_solves_in_use();
    const bool may_cut = ps.puzzle_type == kTypeOrdinaryTechnique || ps.puzzle_type == kTypeDiagonalTechnique;
    if (!may_cut || chosen == RemovalSolves::kPlain) {
        removal(thin_only);
        return attempt_accepted();
    }
    // With every cut allowed an attempt is rejected exactly when the solver
    // alone rejects it: an unproven cut can only fail a try that the solver
    // would keep in a puzzle with two solutions, and from then on the
    // solver's puzzle keeps two solutions, is never finished, and its
    // attempt is rejected as well.  The draws do not depend on the verdicts.
    // An accepted attempt that leaned on an unproven cut is made again from
    // its start with proven cuts only, which give the solver's own verdicts.
    attempt_start = ps;
    const std::uint32_t random = random_state();
    set_removal_solves(RemovalSolves::kAny);
    removal(thin_only);
    bool accepted = attempt_accepted();
    if (accepted && unproven_cut_made()) {
        ps = attempt_start;
        seed_generator(random);
        set_removal_solves(RemovalSolves::kProven);
        removal(thin_only);
        accepted = attempt_accepted();
    }
    set_removal_solves(chosen);
    return accepted;
}

int make_puzzle() {
    if (runs_on_workers()) return make_puzzle_on_workers();
    const int limit = attempt_limit(ps.puzzle_type);
    for (int attempt = 1; attempt <= limit; ++attempt) {
        ps.rounds_when_solved = 0;
        ps.trial_result_when_solved = 0;
        pick_seed_grid();
        shuffle_grid();
        if (ps.difficulty_level > 2) print_attempt_counter(attempt);
        if (remove_and_accept(false)) return attempt;
        ps.solve_status = 0;
    }
    return 0;
}

int run_kzgen(int argc, const char* const* argv) {
    const int workers = workers_from_environment();
    if (workers == 0) return 2;
    pause_seconds(1);
    // The second is read first: starting the workers never moves the run
    // into the next one.
    const int clock = clock_value();
    set_worker_count(workers);
    start_run(clock, argc, argv);
    show_banner();
    make_puzzle();

    // A puzzle that was made but could not be written is a failure of its
    // own: a caller must be able to tell it from a written set.
    int status = 0;
    if (ps.solve_status == 1) {
        record_solution_path();
        build_hint_lists();
        if (write_puzzle_files(".")) {
            print_success();
        } else {
            print_cannot_write();
            status = kStatusNotWritten;
        }
    } else {
        print_failure();
    }
    if (ps.puzzle_type == kTypeOrdinaryEasy) pause_seconds(2);
    return status;
}

}  // namespace kz
