// Why a solve, or the making of a puzzle, ended before its end.
//
// Nothing below the commands ends the process.  A part that meets one of
// these stops records it where its caller looks (Solver::stop), returns, and
// every caller up to the command returns in turn; the command decides what
// the user sees and the status the process ends with.
#pragma once

#include <cstdint>

namespace kz {

enum class Stop : std::uint8_t {
    kNone = 0,
    // The candidate tables contradict themselves where no digit was
    // guessed: a cell counted as holding one or two candidates lists
    // another number of them, or a technique found a contradiction outside
    // the trial.  A fault of the program, never of a puzzle.
    kBrokenTables,
    // A shuffled solution grid failed its check: a fault of the program.
    kBrokenGrid,
    // A key was pressed during the search for a grid whose diagonals hold
    // every digit: the user gave up waiting.
    kKeyPressed,
};

// What a command may say of a stop, in lower case and without a full stop.
constexpr const char* stop_text(Stop stop) {
    switch (stop) {
        case Stop::kBrokenTables: return "the candidate tables contradict themselves";
        case Stop::kBrokenGrid: return "a shuffled solution grid failed its check";
        case Stop::kKeyPressed: return "a key was pressed during the search for a diagonal grid";
        case Stop::kNone: break;
    }
    return "no stop";
}

}  // namespace kz
