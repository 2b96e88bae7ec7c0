// The solving path of the finished puzzle and its hint lists.
//
// The accepted puzzle is solved once more with every technique and the trial
// allowed (the record types).  Each placement after the clues is logged as
// column*100 + row*10 + digit, times ten plus the hardest technique level
// used since the previous placement when there was one; a 0 entry marks a
// digit the trial decided.  The log then becomes the hints of the puzzle
// page: a hint names a level only where the level changes, and a guessed digit
// is marked as such.
#include "solver/solution_path.h"

#include <cstring>

#include "solver/solver.h"
#include "solver/solve_loop.h"

namespace kz {

namespace {
constexpr int kLevelledEntry = 1000;  // entries above carry a level digit
}

void record_placement(Solver& solver, int r, int c, int d) {
    const int index = solver.board.placed_count - solver.log_base;
    if (index < 0 || index >= kMoveLogSize) return;
    int entry = c * 100 + r * 10 + d;
    if (solver.max_level > 0) {
        entry = entry * 10 + solver.max_level;
        solver.max_level = 0;
    }
    solver.move_log[index] = entry;
}

// Turns move_log[0 .. placed_count - log_base] into hint_codes entries
// column*1000 + row*100 + digit*10 + kind, ending with a 0.  Kept apart from
// the recording solve so that a log can be converted on its own.
void convert_move_log(Solver& solver) {
    int next_kind = 0, last_level = 0, after_marker = 0, hints = 0;
    const int last = solver.board.placed_count - solver.log_base;
    for (int j = 0; j <= last && j < kMoveLogSize; ++j) {
        int entry = solver.move_log[j];
        if (entry == 0) {
            next_kind = kHintGuessed;
            after_marker = 1;
            continue;
        }
        if (entry > kLevelledEntry) {
            const int level = entry % 10;
            entry /= 10;
            if (level != last_level) {
                if (after_marker == 0) next_kind = level;
                last_level = level;
            }
        }
        if (hints < kHintListSize - 1) solver.hint_codes[hints++] = entry * 10 + next_kind;
        next_kind = 0;
        after_marker = 0;
    }
    solver.hint_codes[hints] = 0;
}

void record_solution_path(Solver& solver, const SolveWatch& watch) {
    solver.rounds_when_solved = 0;
    solver.trial_result_when_solved = TrialResult::kUndecided;
    const PuzzleType chosen_type = solver.puzzle_type;
    solver.puzzle_type = is_diagonal(chosen_type) ? PuzzleType::kRecordDiagonal : PuzzleType::kRecordOrdinary;
    solve_puzzle(solver, watch);
    convert_move_log(solver);
    solver.puzzle_type = chosen_type;
}

void record_solution_path(Solver& solver) { record_solution_path(solver, SolveWatch{solver.path_log, solver.board.trace}); }

void build_hint_lists(Solver& solver) {
    for (int i = 0; i < kHintListSize && solver.hint_codes[i] != 0; ++i) {
        const int h = solver.hint_codes[i];
        const int column = h / 1000;
        const int row = (h % 1000) / 100;
        const int digit = (h % 100) / 10;
        const int kind = h % 10;
        solver.hint_codes[i] = kind * 10 + digit;
        solver.hint_cells[i] = (row - 1) * 9 + (column - 1);
    }
}

PublishedPuzzle publish(const Solver& solver) {
    static_assert(kPublishedHints == kHintListSize);
    PublishedPuzzle p{};
    std::memcpy(p.puzzle_grid, solver.board.puzzle_grid, sizeof p.puzzle_grid);
    std::memcpy(p.solution_grid, solver.board.solution_grid, sizeof p.solution_grid);
    p.clue_count = solver.board.clue_count;
    std::memcpy(p.hint_codes, solver.hint_codes, sizeof p.hint_codes);
    std::memcpy(p.hint_cells, solver.hint_cells, sizeof p.hint_cells);
    p.puzzle_type = solver.puzzle_type;
    p.difficulty_level = solver.difficulty_level;
    return p;
}

}  // namespace kz
