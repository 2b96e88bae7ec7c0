// The generator: everything one thread needs to make puzzles - the solver it
// judges them with, the settings read from the switch, its random sequence,
// and the state of the clue removal in progress.
//
// A Generator is a plain value owned by whoever makes puzzles: kzgen's main
// thread, each thread of kzbatch, each worker of a parallel search, a test.
#pragma once

#include "core/puzzle_type.h"
#include "core/random.h"
#include "solver/solver.h"

namespace kz {

// The settings read from the switch.  The type and the target level are the
// solver's (Solver::puzzle_type, Solver::difficulty_level).
struct Settings {
    Symmetry symmetry_mode;
    Thinning minimize_mode;
    int diagonal_search;
};

// How clue removal's solves are run: plainly, with the cuts that are proven
// to give the plain verdicts, or with every cut (see clue_removal.cpp).
enum class RemovalSolves { kPlain, kProven, kAny };

// The cells of the last removal try whose solve was cut short or ended in
// the nested trial, which a removal solves again in full at its end.
struct ShortenedTry {
    int count;
    int row[4], col[4], digit[4];
    bool kept;  // the removal stands: the cells stay blank
};

// What an attempt starts from and what it leaves: the solver's record and
// the settings, without the solver's scratch, the random sequence and the
// removal's own state.
struct AttemptRecord {
    SolveRecord solver;
    Settings settings;
};

// The waiting-key test of the diagonal search, as the caller's console offers
// it: `begin` before the search, `waiting` after each grid that misses
// (true stops the search with Stop::kKeyPressed), `abort` after the key that
// stopped it, `end` after a search that ended otherwise.
struct KeyTest {
    void (*begin)();
    bool (*waiting)();
    void (*end)();
    void (*abort)();
};

// What the caller of the attempt loop wants to hear of it.  The generator
// itself touches no console and no terminal: without hooks nothing is shown
// and no key stops a search.
struct MakeHooks {
    // Shows the number of an attempt of the hard levels (3 and 4) as it is
    // taken up, on the thread that runs the loop.
    void (*attempt_counter)(int attempt) = nullptr;
    // Watched during the diagonal search, on the thread that runs the loop.
    const KeyTest* key_test = nullptr;
};

struct Generator {
    Solver solver;
    Settings settings;
    Random random;
    RemovalSolves removal_solves = RemovalSolves::kProven;
    bool unproven_cut = false;
    ShortenedTry shortened_try{};
    long long solver_runs = 0;  // solves made, read by the benchmark
    // Set for each puzzle by start_puzzle (generate/attempt_loop.h).
    MakeHooks hooks;

    AttemptRecord record() const { return {static_cast<const SolveRecord&>(solver), settings}; }
    void load(const AttemptRecord& r) {
        static_cast<SolveRecord&>(solver) = r.solver;
        settings = r.settings;
    }
};

}  // namespace kz
