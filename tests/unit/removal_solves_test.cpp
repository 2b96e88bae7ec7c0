// The faster forms of clue removal's solves give the solver's own results:
// singles placed in any order leave the same tables and grading values, a
// solve cut short for a second solution is one the whole solver fails (or,
// for an unproven cut, one with two solutions), and whole runs made with
// every cut allowed match runs made with plain solves only.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

#include "generate/clue_removal.h"
#include "generate/solution_grid.h"
#include "generate/attempt_loop.h"
#include "generate/parallel_attempts.h"
#include "generate/generator.h"
#include "core/random.h"
#include "solver/solution_count.h"
#include "solver/solve_loop.h"
#include "support/fixtures.h"

namespace kz {
namespace {

// What a solve leaves that clue removal and the attempt loop read.
struct Outcome {
    SolveStatus solve_status;
    int placed_count, technique_rounds, max_level, last_level, target_level_pending, rounds_when_solved;
    std::uint16_t mask[kSlots];
    std::int16_t count[kSlots];

    bool operator==(const Outcome& o) const {
        return solve_status == o.solve_status && placed_count == o.placed_count &&
               technique_rounds == o.technique_rounds && max_level == o.max_level && last_level == o.last_level &&
               target_level_pending == o.target_level_pending && rounds_when_solved == o.rounds_when_solved &&
               std::memcmp(mask, o.mask, sizeof mask) == 0 && std::memcmp(count, o.count, sizeof count) == 0;
    }
};

Outcome outcome() {
    Outcome o{solver.solve_status, solver.board.placed_count, solver.technique_rounds, solver.max_level, solver.last_level,
              solver.target_level_pending, solver.rounds_when_solved, {}, {}};
    std::memcpy(o.mask, solver.board.cand_mask, sizeof o.mask);
    std::memcpy(o.count, solver.board.cand_count, sizeof o.count);
    return o;
}

// Solves the puzzle of `start` in one of the three forms and returns what
// the solve leaves; `cut` receives the try record of the third.
enum class Form { kWhole, kAnyOrder, kCut };
Outcome solve_as(const Solver& start, Form form, RemovalTry& cut) {
    solver = start;
    solver.options.singles_in_any_order = form != Form::kWhole;
    if (form == Form::kCut) solver.options.removal_try = &cut;
    solve_puzzle(solver);
    solver.options.removal_try = nullptr;
    solver.options.singles_in_any_order = false;
    return outcome();
}

struct Tally {
    int solves = 0, cut = 0, unproven = 0;
};

// Walks removal tries of `grids` fresh solution grids of the switch, `steps`
// tries each: every try blanks a random group of one to four clues, as the
// removal tries do.  `check(start, cut, where)` solves the try in the forms
// it compares and returns the whole solver's outcome; as in clue removal,
// the try is undone when that solve failed.  `cut` names the blanked cells,
// with `proven_only` as given.
template <class Check>
void walk_removal_tries(const char* sw, int grids, int steps, bool proven_only, Check check) {
    start_puzzle(generator, test::parsed_switch(sw), 12000000);
    std::mt19937 pick(20261222);
    for (int g = 0; g < grids; ++g) {
        pick_seed_grid(generator);
        shuffle_grid(generator, solver.puzzle_type);
        for (int step = 0; step < steps; ++step) {
            int rows[4], cols[4], kept[4];
            RemovalTry cut{0, rows, cols, proven_only, false, false, false};
            const int group = 1 + static_cast<int>(pick() % 4);
            for (int k = 0; k < group; ++k) {
                int r, c;
                do {
                    r = 1 + static_cast<int>(pick() % 9);
                    c = 1 + static_cast<int>(pick() % 9);
                } while (solver.board.puzzle_grid[r][c] == 0);
                rows[cut.count] = r;
                cols[cut.count] = c;
                kept[cut.count++] = solver.board.puzzle_grid[r][c];
                solver.board.puzzle_grid[r][c] = 0;
            }
            const Solver start = solver;
            const std::string where = std::string(sw) + " grid " + std::to_string(g) + " step " + std::to_string(step);
            const Outcome whole = check(start, cut, where);
            solver = start;
            if (whole.solve_status == SolveStatus::kStuck) {
                for (int k = cut.count - 1; k >= 0; --k) solver.board.puzzle_grid[rows[k]][cols[k]] = kept[k];
            }
        }
    }
}

// Solves every try of the switch in all three forms.
void check_switch(const char* sw, int grids, Tally& tally) {
    walk_removal_tries(sw, grids, 40, false, [&](const Solver& start, RemovalTry& cut, const std::string& where) {
        RemovalTry unused{};
        const Outcome whole = solve_as(start, Form::kWhole, unused);
        const Outcome any_order = solve_as(start, Form::kAnyOrder, unused);
        EXPECT_TRUE(whole == any_order) << where;
        const Outcome judged = solve_as(start, Form::kCut, cut);
        ++tally.solves;
        if (cut.cut_short) {
            ++tally.cut;
            tally.unproven += cut.cut_unproven;
            EXPECT_EQ(count_solutions(solver, 2), 2) << where;
            if (!cut.cut_unproven) {
                EXPECT_EQ(whole.solve_status, SolveStatus::kStuck) << where;
            }
        } else {
            EXPECT_TRUE(whole == judged) << where;
        }
        return whole;
    });
}

TEST(RemovalSolves, AnyOrderAndCutSolvesJudgeAsTheWholeSolver) {
    Tally tally;
    for (const char* sw : {"/11", "/13", "/15", "/21", "/23", "/25"}) check_switch(sw, 25, tally);
    // The walk reaches the cases that matter: solves cut short, with and
    // without a proof.
    EXPECT_EQ(tally.solves, 6 * 25 * 40);
    EXPECT_GT(tally.cut, 500);
    EXPECT_GT(tally.unproven, 50);
}

// The guess switches: clue removal's solves end the nested trial's tries
// where they run out of singles.  Such a solve leaves the whole solver's
// verdict - status, placements, trial result, technique rounds and tables -
// though not the grading values of the rounds it left out.
TEST(RemovalSolves, NestedTriesEndedWhenStuckJudgeAsTheWholeSolver) {
    int solves = 0, shortened = 0;
    for (const char* sw : {"/16", "/26"}) {
        walk_removal_tries(sw, 40, 30, true, [&](const Solver& start, RemovalTry& cut, const std::string& where) {
            RemovalTry unused{};
            const Outcome whole = solve_as(start, Form::kWhole, unused);
            const TrialResult whole_trial = solver.trial_result;
            const Outcome judged = solve_as(start, Form::kCut, cut);
            ++solves;
            shortened += cut.trial_shortened;
            EXPECT_EQ(judged.solve_status, whole.solve_status) << where;
            EXPECT_EQ(judged.placed_count, whole.placed_count) << where;
            EXPECT_EQ(judged.technique_rounds, whole.technique_rounds) << where;
            EXPECT_EQ(judged.rounds_when_solved, whole.rounds_when_solved) << where;
            EXPECT_EQ(solver.trial_result, whole_trial) << where;
            EXPECT_EQ(std::memcmp(judged.mask, whole.mask, sizeof whole.mask), 0) << where;
            EXPECT_EQ(std::memcmp(judged.count, whole.count, sizeof whole.count), 0) << where;
            return whole;
        });
    }
    // The walk reaches the trial and ends tries in it.
    EXPECT_EQ(solves, 2 * 40 * 30);
    EXPECT_GT(shortened, 100);
}

// Whether two records hold the same tables and solver values.  (Not the
// current digit: singles placed in any order end on another one.)
testing::AssertionResult same_solver_values(const Solver& got, const Solver& want) {
    if (std::memcmp(got.board.cand_mask, want.board.cand_mask, sizeof got.board.cand_mask) != 0) {
        return testing::AssertionFailure() << "cand_mask";
    }
    if (std::memcmp(got.board.cand_count, want.board.cand_count, sizeof got.board.cand_count) != 0) {
        return testing::AssertionFailure() << "cand_count";
    }
    if (std::memcmp(got.board.saved_cand_mask, want.board.saved_cand_mask, sizeof got.board.saved_cand_mask) != 0) {
        return testing::AssertionFailure() << "saved_cand_mask";
    }
    struct Value {
        const char* name;
        int left, right;
    };
    const Value values[] = {{"placed_count", got.board.placed_count, want.board.placed_count},
                            {"technique_applied", got.technique_applied, want.technique_applied},
                            {"last_level", got.last_level, want.last_level},
                            {"max_level", got.max_level, want.max_level},
                            {"technique_rounds", got.technique_rounds, want.technique_rounds},
                            {"trial_result", static_cast<int>(got.trial_result), static_cast<int>(want.trial_result)},
                            {"trial_result_when_solved", static_cast<int>(got.trial_result_when_solved),
                             static_cast<int>(want.trial_result_when_solved)},
                            {"clue_count", got.board.clue_count, want.board.clue_count}};
    for (const Value& v : values) {
        if (v.left != v.right) return testing::AssertionFailure() << v.name << ": " << v.left << " against " << v.right;
    }
    return testing::AssertionSuccess();
}

// Whole attempt loops of the technique and guess switches made with plain
// solves only and with the program's own solves: the same accepted attempt,
// puzzle, grading values and solver values.
TEST(RemovalSolves, RunsMatchRunsWithPlainSolves) {
    struct Run {
        const char* sw;
        int clock;
    };
    const Run runs[] = {{"/12", 1002003},   {"/12", 21010010},  {"/13", 12034056}, {"/13", 21010010},
                        {"/14", 1002003},   {"/15", 1002003},   {"/1422", 21010010}, {"/1632", 1002003},
                        {"/22", 1002003},   {"/23", 12034056},  {"/24", 21010010}, {"/25", 21010010},
                        {"/2322", 1002003}, {"/1333", 12034056}, {"/1433", 1002003}, {"/2433", 21010010},
                        {"/16", 6030012},   {"/16", 21010010},  {"/26", 1002003},  {"/26", 12034056}};
    set_worker_count(1);
    for (const Run& run : runs) {
        const PuzzleSpec asked = test::parsed_switch(run.sw);
        set_removal_solves(generator, RemovalSolves::kPlain);
        const int plain_attempt = make_puzzle_at(generator, asked, run.clock);
        const Solver plain = solver;
        set_removal_solves(generator, RemovalSolves::kProven);
        const int attempt = make_puzzle_at(generator, asked, run.clock);
        EXPECT_EQ(attempt, plain_attempt) << run.sw << " at " << run.clock;
        EXPECT_EQ(std::memcmp(solver.board.puzzle_grid, plain.board.puzzle_grid, sizeof solver.board.puzzle_grid), 0) << run.sw << " at " << run.clock;
        EXPECT_EQ(solver.solve_status, plain.solve_status) << run.sw << " at " << run.clock;
        EXPECT_EQ(solver.rounds_when_solved, plain.rounds_when_solved) << run.sw << " at " << run.clock;
        EXPECT_EQ(solver.target_level_pending, plain.target_level_pending) << run.sw << " at " << run.clock;
        const Solver made = solver;
        EXPECT_TRUE(same_solver_values(made, plain)) << run.sw << " at " << run.clock;
    }
}

}  // namespace
}  // namespace kz
