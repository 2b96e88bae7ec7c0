// The solving path of the finished puzzle and its hint lists.
//
// The accepted puzzle is solved once more with every technique and the trial
// allowed (type 7 or 8).  Each placement after the clues is logged as
// column*100 + row*10 + digit, times ten plus the hardest technique level
// used since the previous placement when there was one; a 0 entry marks a
// digit the trial decided.  The log then becomes the hints of the puzzle
// page: a hint names a level only where the level changes, and a guessed digit
// is marked as such.
#include "solver/solution_path.h"

#include "driver/puzzle_state.h"
#include "solver/solve_loop.h"

namespace kz {

namespace {
constexpr int kLevelledEntry = 1000;  // entries above carry a level digit
}

void record_placement(int r, int c, int d) {
    const int index = ps.board.placed_count - ps.log_base;
    if (index < 0 || index >= kMoveLogSize) return;
    int entry = c * 100 + r * 10 + d;
    if (ps.max_level > 0) {
        entry = entry * 10 + ps.max_level;
        ps.max_level = 0;
    }
    ps.move_log[index] = entry;
}

// Turns move_log[0 .. placed_count - log_base] into hint_codes entries
// column*1000 + row*100 + digit*10 + kind, ending with a 0.  Kept apart from
// the recording solve so that a log can be converted on its own.
void convert_move_log() {
    int next_kind = 0, last_level = 0, after_marker = 0, hints = 0;
    const int last = ps.board.placed_count - ps.log_base;
    for (int j = 0; j <= last && j < kMoveLogSize; ++j) {
        int entry = ps.move_log[j];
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
        if (hints < kHintListSize - 1) ps.hint_codes[hints++] = entry * 10 + next_kind;
        next_kind = 0;
        after_marker = 0;
    }
    ps.hint_codes[hints] = 0;
}

void record_solution_path() {
    ps.rounds_when_solved = 0;
    ps.trial_result_when_solved = 0;
    const int chosen_type = ps.puzzle_type;
    ps.puzzle_type = diagonal_type(chosen_type) ? kTypeRecordDiagonal : kTypeRecordOrdinary;
    solve_puzzle();
    convert_move_log();
    ps.puzzle_type = chosen_type;
}

void build_hint_lists() {
    for (int i = 0; i < kHintListSize && ps.hint_codes[i] != 0; ++i) {
        const int h = ps.hint_codes[i];
        const int column = h / 1000;
        const int row = (h % 1000) / 100;
        const int digit = (h % 100) / 10;
        const int kind = h % 10;
        ps.hint_codes[i] = kind * 10 + digit;
        ps.hint_cells[i] = (row - 1) * 9 + (column - 1);
    }
}

}  // namespace kz
