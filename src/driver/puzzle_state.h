// The record of a run: the board, the solver's bookkeeping, the settings read
// from the switch, and the solving path of the finished puzzle.
#pragma once

#include "board/board.h"
#include "core/puzzle_type.h"
#include "core/random.h"
#include "techniques/units.h"

namespace kz {

// Capacities of the solving path.
inline constexpr int kMoveLogSize = 80;
inline constexpr int kHintListSize = 71;

struct PuzzleState {
    Board board;
    UnitCache cache;

    // Solver bookkeeping.
    int log_base;
    int solve_status;
    int technique_applied;
    int last_level;
    int max_level;
    int technique_rounds;
    int rounds_when_solved;
    int trial_mode;
    int trial_result;
    int trial_result_when_solved;
    int target_level_pending;

    // Settings from the switch.
    int puzzle_type;
    int difficulty_level;
    char symmetry_mode;
    char minimize_mode;
    int diagonal_search;
    int saved_puzzle_type;

    // Solving path and hints.
    int move_log[kMoveLogSize];
    int hint_codes[kHintListSize];
    int hint_cells[kHintListSize];
};

extern thread_local constinit PuzzleState ps;

// The generator's sequence of this thread.
extern thread_local constinit Random generator_random;
inline void seed_generator(std::uint32_t seed) { generator_random.seed(seed); }
inline std::uint32_t random_state() { return generator_random.state; }
inline int next_random() { return generator_random.next(); }
inline int skip_random(int n) { return generator_random.skip(n); }
inline int draw(int m) { return generator_random.draw(m); }

inline bool diagonal_type(int type) { return diagonal_type(static_cast<PuzzleType>(type)); }
inline bool diagonals_are_units() { return diagonal_type(ps.puzzle_type); }

}  // namespace kz
