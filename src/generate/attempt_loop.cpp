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
#include "generate/attempt_loop.h"

#include "generate/clue_removal.h"
#include "generate/solution_grid.h"
#include "generate/parallel_attempts.h"
#include "generate/generator.h"
#include "core/random.h"
#include "platform/platform.h"
#include "solver/solution_count.h"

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
int seed_from_clock(Generator& gen, int v) {
    gen.random.seed(static_cast<std::uint32_t>(v));
    return gen.random.skip(v);  // v draws, discarded
}
}  // namespace

int seed_random(Generator& gen) { return seed_from_clock(gen, clock_value()); }

void seed_from_clock_value(Generator& gen, int clock) { seed_from_clock(gen, clock); }

void apply_switch_settings(Generator& gen, const PuzzleSpec& asked) {
    gen.solver.puzzle_type = asked.type;
    gen.solver.difficulty_level = asked.level;
    gen.settings.symmetry_mode = asked.symmetry;
    gen.settings.minimize_mode = asked.thinning;
    gen.settings.diagonal_search = asked.diagonal_search ? 1 : 0;
}

void start_puzzle(Generator& gen, const PuzzleSpec& asked, int clock, const MakeHooks& hooks) {
    settle_workers();
    gen.load(AttemptRecord{});
    seed_from_clock_value(gen, clock);
    apply_switch_settings(gen, asked);
    gen.hooks = hooks;
}

int make_puzzle_at(Generator& gen, const PuzzleSpec& asked, int clock, const MakeHooks& hooks) {
    start_puzzle(gen, asked, clock, hooks);
    return make_puzzle(gen);
}

int attempt_limit(PuzzleType puzzle_type) {
    switch (puzzle_type) {
        case PuzzleType::kOrdinaryEasy: case PuzzleType::kDiagonalEasy: return 30000;
        case PuzzleType::kOrdinaryTechnique: case PuzzleType::kDiagonalTechnique: return 15000;
        default: return 5000;
    }
}

bool attempt_accepted(Generator& gen) {
    if (gen.solver.solve_status != SolveStatus::kProgressing || gen.solver.target_level_pending != 0) return false;
    switch (gen.solver.puzzle_type) {
        case PuzzleType::kOrdinaryEasy: case PuzzleType::kDiagonalEasy: return gen.solver.board.clue_count < 36;
        case PuzzleType::kOrdinaryTechnique: case PuzzleType::kDiagonalTechnique: return gen.solver.rounds_when_solved > 0;
        case PuzzleType::kOrdinaryGuess: case PuzzleType::kDiagonalGuess:
            // The trial may decide a digit although the other one also leads
            // to a solution; a guess puzzle is published only when its clues
            // have exactly one.
            return gen.solver.trial_result_when_solved == TrialResult::kDecided && count_solutions(gen.solver, 2) == 1;
        default: return false;
    }
}

namespace {
void removal(Generator& gen, bool thin_only) {
    if (thin_only) {
        thin_clues(gen);
    } else {
        remove_clues(gen, gen.settings.symmetry_mode);
    }
}
}  // namespace

bool remove_and_accept(Generator& gen, bool thin_only) {
    const RemovalSolves chosen = removal_solves_in_use(gen);
    const bool may_cut = is_technique_type(gen.solver.puzzle_type);
    if (!may_cut || chosen == RemovalSolves::kPlain) {
        removal(gen, thin_only);
        return gen.solver.stop == Stop::kNone && attempt_accepted(gen);
    }
    // With every cut allowed an attempt is rejected exactly when the solver
    // alone rejects it: an unproven cut can only fail a try that the solver
    // would keep in a puzzle with two solutions, and from then on the
    // solver's puzzle keeps two solutions, is never finished, and its
    // attempt is rejected as well.  The draws do not depend on the verdicts.
    // An accepted attempt that leaned on an unproven cut is made again from
    // its start with proven cuts only, which give the solver's own verdicts.
    // The record at the start of the attempt, for its second making.
    const AttemptRecord start = gen.record();
    const std::uint32_t random = gen.random.state;
    set_removal_solves(gen, RemovalSolves::kAny);
    removal(gen, thin_only);
    bool accepted = gen.solver.stop == Stop::kNone && attempt_accepted(gen);
    if (accepted && unproven_cut_made(gen)) {
        gen.load(start);
        gen.random.seed(random);
        set_removal_solves(gen, RemovalSolves::kProven);
        removal(gen, thin_only);
        accepted = gen.solver.stop == Stop::kNone && attempt_accepted(gen);
    }
    set_removal_solves(gen, chosen);
    return accepted;
}

namespace {
// Ends a loop that made no puzzle.
int made_nothing(Generator& gen) {
    gen.solver.solve_status = SolveStatus::kStuck;
    return 0;
}
}  // namespace

int make_puzzle(Generator& gen) {
    if (runs_on_workers()) return make_puzzle_on_workers(gen);
    const int limit = attempt_limit(gen.solver.puzzle_type);
    for (int attempt = 1; attempt <= limit; ++attempt) {
        gen.solver.rounds_when_solved = 0;
        gen.solver.trial_result_when_solved = TrialResult::kUndecided;
        if (pick_seed_grid(gen) != Stop::kNone || shuffle_grid(gen, gen.solver.puzzle_type) != Stop::kNone) return made_nothing(gen);
        if (gen.solver.difficulty_level > 2 && gen.hooks.attempt_counter != nullptr) gen.hooks.attempt_counter(attempt);
        if (remove_and_accept(gen, false)) return attempt;
        if (gen.solver.stop != Stop::kNone) return made_nothing(gen);
        gen.solver.solve_status = SolveStatus::kStuck;
    }
    return 0;
}

}  // namespace kz
