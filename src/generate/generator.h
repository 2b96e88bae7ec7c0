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

struct Generator {
    Solver solver;
    Settings settings;
    Random random;
    RemovalSolves removal_solves = RemovalSolves::kProven;
    bool unproven_cut = false;
    ShortenedTry shortened_try{};
    long long solver_runs = 0;  // solves made, read by the benchmark
    // Shows the number of an attempt of the hard levels as it is taken up,
    // or null; set by the command that runs the generator.
    void (*attempt_counter)(int attempt) = nullptr;

    AttemptRecord record() const { return {static_cast<const SolveRecord&>(solver), settings}; }
    void load(const AttemptRecord& r) {
        static_cast<SolveRecord&>(solver) = r.solver;
        settings = r.settings;
    }
};

}  // namespace kz
