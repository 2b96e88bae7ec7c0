// Singles and the solve loop.
//
// The solver works like a person with pencil marks: it looks for one single
// per pass (naked singles interleaved with the hidden singles of each column,
// then rows, boxes and, for the diagonal types, the diagonals), and only when
// none is left asks the technique ladder for one elimination pattern.  Each
// call of solve_puzzle starts from the clues alone; the grading values it
// leaves (solve_status, target_level_pending, rounds_when_solved,
// trial_result_when_solved) are what clue removal and the attempt loop read.
#include "solver/solve_loop.h"

#include "driver/puzzle_state.h"
#include "platform/platform.h"
#include "solver/bivalue_trial.h"
#include "solver/candidates.h"
#include "solver/dispatcher.h"
#include "solver/solve_path_log.h"

namespace kz {

thread_local constinit long long solver_runs = 0;

namespace {

// Single kinds returned by find_single.
constexpr int kNakedSingle = 1;
constexpr int kHiddenInColumn = 2;
constexpr int kHiddenInRow = 3;
constexpr int kHiddenInBox = 4;
constexpr int kHiddenOnMainDiagonal = 5;
constexpr int kHiddenOnAntiDiagonal = 6;

// Places digit d at (r, c) and reports the kind of single.
int place_single(int r, int c, int d, int kind) {
    ps.current_digit = d;
    place_digit(r, c);
    if (solve_path_log != nullptr) log_placement(r, c, d, kind);
    return kind;
}

// Lowest candidate of a cell whose count is 1; a count without a listed
// digit means the tables are broken, which stops the run.
int only_candidate(int r, int c) {
    for (int d = 1; d <= kDigits; ++d) {
        if (holds(r, c, d)) return d;
    }
    platform::exit_process(1);
}

bool technique_type(int type) {
    return type == 2 || type == 3 || type == 5 || type == 6 || type == 7 || type == 8;
}

}  // namespace

int find_single() {
    for (int c = 1; c <= 9; ++c) {
        for (int r = 1; r <= 9; ++r) {
            if (ps.cand_count[r][c] == 1) return place_single(r, c, only_candidate(r, c), kNakedSingle);
        }
        if (ps.cand_count[0][c] == 0) continue;
        for (int d = 1; d <= kDigits; ++d) {
            if (!holds(0, c, d)) continue;
            int found = 0, row = 0;
            for (int r = 1; r <= 9 && found < 2; ++r) {
                if (holds(r, c, d)) { ++found; row = r; }
            }
            if (found == 1) return place_single(row, c, d, kHiddenInColumn);
        }
    }
    for (int r = 1; r <= 9; ++r) {
        if (ps.cand_count[r][0] == 0) continue;
        for (int d = 1; d <= kDigits; ++d) {
            if (!holds(r, 0, d)) continue;
            int found = 0, col = 0;
            for (int c = 1; c <= 9 && found < 2; ++c) {
                if (holds(r, c, d)) { ++found; col = c; }
            }
            if (found == 1) return place_single(r, col, d, kHiddenInRow);
        }
    }
    for (int b = 1; b <= 9; ++b) {
        if (ps.cand_count[b][kBoxColumn] == 0) continue;
        const int row0 = box_row_offset(b), col0 = box_col_offset(b);
        for (int d = 1; d <= kDigits; ++d) {
            if (!holds(b, kBoxColumn, d)) continue;
            int found = 0, row = 0, col = 0;
            for (int r = row0 + 1; r <= row0 + 3 && found < 2; ++r) {
                for (int c = col0 + 1; c <= col0 + 3 && found < 2; ++c) {
                    if (holds(r, c, d)) { ++found; row = r; col = c; }
                }
            }
            if (found == 1) return place_single(row, col, d, kHiddenInBox);
        }
    }
    if (diagonals_are_units()) {
        if (ps.cand_count[0][0] > 0) {
            for (int d = 1; d <= kDigits; ++d) {
                if (!holds(0, 0, d)) continue;
                int found = 0, pos = 0;
                for (int i = 1; i <= 9 && found < 2; ++i) {
                    if (holds(i, i, d)) { ++found; pos = i; }
                }
                if (found == 1) return place_single(pos, pos, d, kHiddenOnMainDiagonal);
            }
        }
        if (ps.cand_count[0][kAntiColumn] > 0) {
            for (int d = 1; d <= kDigits; ++d) {
                if (!holds(0, kAntiColumn, d)) continue;
                int found = 0, pos = 0;
                for (int i = 1; i <= 9 && found < 2; ++i) {
                    if (holds(i, 10 - i, d)) { ++found; pos = i; }
                }
                if (found == 1) return place_single(pos, 10 - pos, d, kHiddenOnAntiDiagonal);
            }
        }
    }
    ps.solve_status = 0;
    return 0;
}

void solve_loop() {
    ps.last_level = 0;
    ps.target_level_pending = ps.difficulty_level;
    int pending = ps.difficulty_level;
    for (int pass = 0; pass < kMaxPasses; ++pass) {
        find_single();
        ps.technique_applied = 0;
        if (ps.solve_status == 1) {
            // A single followed the technique round of the target level.
            if (pending > 0 && ps.last_level == ps.difficulty_level) pending = 0;
        } else if (ps.placed_count <= 80 && technique_type(ps.puzzle_type)) {
            ps.last_level = apply_techniques();
            if (ps.last_level > 0) {
                ps.technique_applied = 1;
                if (ps.last_level > ps.max_level) ps.max_level = ps.last_level;
            }
            if (ps.technique_applied == 1 && ps.trial_mode == 0) {
                ++ps.technique_rounds;
                ps.solve_status = 1;
            }
        }
        if (ps.placed_count == 81 || (ps.technique_applied == 0 && ps.solve_status == 0)) {
            if (ps.placed_count == 81) ps.target_level_pending = pending;
            return;
        }
    }
}

void solve_puzzle() {
    ++solver_runs;
    ps.technique_rounds = 0;
    ps.max_level = 0;
    ps.trial_result = 0;
    ps.trial_mode = 0;
    ps.log_base = 0;
    init_candidates();
    ps.log_base = ps.placed_count + 1;
    solve_loop();
    if ((ps.puzzle_type == 3 || ps.puzzle_type > 5) && ps.solve_status == 0) {
        ps.trial_mode = 1;
        ps.trial_result = bivalue_trial();
        ps.trial_mode = 0;
        if (ps.placed_count == 81) ps.trial_result_when_solved = ps.trial_result;
    }
    if (ps.placed_count == 81) ps.rounds_when_solved = ps.technique_rounds;
}

}  // namespace kz
