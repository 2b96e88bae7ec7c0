// Clue removal.
//
// Starting from a full solution, cells are blanked one symmetric group or one
// cell at a time, and after every removal the solver is run from scratch on
// the whole puzzle; a removal after which it no longer finishes is undone.
// The solver of the chosen type is thus the judge of which clues stay.  An
// undo does not run the solver again, so the grading values left at the end
// come from the last run, which tested the last removal (see the attempt
// loop).  `work_grid` is the try mask: 1 while a removal may still be tried.
#include "construct/clue_removal.h"

#include "driver/puzzle_state.h"
#include "core/random.h"
#include "solver/solve_loop.h"

namespace kz {

namespace {

thread_local constinit RemovalSolves removal_solves = RemovalSolves::kProven;
thread_local constinit bool unproven_cut = false;

// The solver on the puzzle as it stands.  Clue removal's puzzles come from
// the full grid, so the solve may place its singles in any order (see
// puzzle_from_full_grid), except for the plain solves.
void solve_made_puzzle() {
    puzzle_from_full_grid = removal_solves != RemovalSolves::kPlain;
    solve_puzzle();
    puzzle_from_full_grid = false;
}

// The last try, when its solve was not run whole - cut short for a second
// solution, or with tries of its nested trial ended early - and the digits
// its cells held; count 0 when the last try's solve ran whole.
struct ShortenedTry {
    int count;
    int row[4], col[4], digit[4];
    bool kept;  // the removal stands: the cells stay blank
};
thread_local constinit ShortenedTry shortened_try{};

// Runs the solver on a try that blanked the n cells (row[k], col[k]), which
// held kept[k].
void judge_removal(int n, const int row[], const int col[], const int kept[]) {
    RemovalTry t{n, row, col, removal_solves == RemovalSolves::kProven, false, false, false};
    if (removal_solves != RemovalSolves::kPlain) removal_try = &t;
    solve_made_puzzle();
    removal_try = nullptr;
    unproven_cut = unproven_cut || t.cut_unproven;
    shortened_try.count = t.cut_short || t.trial_shortened ? n : 0;
    shortened_try.kept = ps.solve_status != 0;
    for (int k = 0; k < shortened_try.count; ++k) {
        shortened_try.row[k] = row[k];
        shortened_try.col[k] = col[k];
        shortened_try.digit[k] = kept[k];
    }
}

// The values the removal leaves are those of the solver's last run; when the
// last try's solve was not run whole, it is run again now, whole, on that
// try's puzzle.
void replay_shortened_try() {
    const ShortenedTry t = shortened_try;
    if (t.count == 0) return;
    shortened_try.count = 0;
    if (t.kept) {
        solve_made_puzzle();
        return;
    }
    for (int k = 0; k < t.count; ++k) ps.board.puzzle_grid[t.row[k]][t.col[k]] = 0;
    solve_made_puzzle();
    for (int k = t.count - 1; k >= 0; --k) ps.board.puzzle_grid[t.row[k]][t.col[k]] = t.digit[k];
    ps.solve_status = 1;
}

void set_mask(int value) {
    for (int r = 1; r <= 9; ++r) {
        for (int c = 1; c <= 9; ++c) ps.board.work_grid[r][c] = value;
    }
}

// Cell k (0-3) of the group named by (a, b).
void group_cell(char symmetry, int a, int b, int k, int& r, int& c) {
    const bool mirror = symmetry == '1';
    switch (k) {
        case 0: r = a; c = b; break;
        case 1: if (mirror) { r = 10 - a; c = b; } else { r = 10 - b; c = a; } break;
        case 2: if (mirror) { r = a; c = 10 - b; } else { r = b; c = 10 - a; } break;
        default: r = 10 - a; c = 10 - b; break;
    }
}

// Tries to blank one cell; restores it when the solver fails.
void try_cell(int r, int c) {
    const int kept = ps.board.puzzle_grid[r][c];
    clear_clue(r, c);
    judge_removal(1, &r, &c, &kept);
    if (ps.solve_status == 0) {
        // A cell that was already blank leaves the puzzle as the previous,
        // successful run saw it, so only a real clue is ever put back.
        if (kept != 0) {
            ps.board.puzzle_grid[r][c] = kept;
            ++ps.board.clue_count;
        }
        ps.solve_status = 1;
    }
}

}  // namespace

void set_removal_solves(RemovalSolves how) {
    removal_solves = how;
    unproven_cut = false;
}

RemovalSolves removal_solves_in_use() { return removal_solves; }

bool unproven_cut_made() { return unproven_cut; }

int clear_clue(int r, int c) {
    if (ps.board.puzzle_grid[r][c] == 0) return 0;
    ps.board.puzzle_grid[r][c] = 0;
    --ps.board.clue_count;
    if (ps.symmetry_mode == '1' || ps.symmetry_mode == '2') ps.board.work_grid[r][c] = 0;
    return 0;
}

int remove_unchecked() {
    set_mask(1);
    for (int pass = 1; pass <= 2; ++pass) {
        if (pass == 1) {
            for (int j = 1; j <= 9; ++j) {
                const int r = draw(3) + box_row_offset(SlotBox{j}) + 1;
                const int c = draw(3) + box_col_offset(SlotBox{j}) + 1;
                clear_clue(r, c);
            }
        }
        for (int r = 1; r <= 9; ++r) clear_clue(r, draw(9) + 1);
        for (int c = 1; c <= 9; ++c) {
            const int r = draw(9) + 1;
            clear_clue(r, c);
        }
    }
    solve_made_puzzle();
    return ps.solve_status == 0 ? 1 : 0;
}

int remove_clues(char symmetry) {
    if (symmetry == '0') {
        if (remove_unchecked() != 0) return 1;
        thin_clues();
        return 0;
    }

    set_mask(1);
    for (int t = 0; t < kRandomGroupTries; ++t) {
        const int a = draw(5) + 1;
        const int b = draw(5) + 1;
        if (!(a == 5 && b == 5) && ps.board.work_grid[a][b] != 0) remove_group(symmetry, a, b);
    }
    for (int a = 1; a <= 5; ++a) {
        for (int b = 1; b <= 5; ++b) {
            if (ps.board.work_grid[a][b] == 1) remove_group(symmetry, a, b);
        }
    }
    if (ps.minimize_mode == '1') {
        for (int r = 1; r <= 9; ++r) {
            for (int c = 1; c <= 9; ++c) ps.board.work_grid[r][c] = ps.board.puzzle_grid[r][c] != 0 ? 1 : 0;
        }
        thin_clues();
    }
    replay_shortened_try();
    return 0;
}

int remove_group(char symmetry, int a, int b) {
    const int kept_count = ps.board.clue_count;
    int row[4], col[4], kept[4];
    for (int k = 0; k < 4; ++k) {
        group_cell(symmetry, a, b, k, row[k], col[k]);
        kept[k] = ps.board.puzzle_grid[row[k]][col[k]];
        clear_clue(row[k], col[k]);
    }
    judge_removal(4, row, col, kept);
    if (ps.solve_status == 0) {
        // Written back last to first, so a cell named twice gets the digit
        // kept at its first naming.
        for (int k = 3; k >= 0; --k) ps.board.puzzle_grid[row[k]][col[k]] = kept[k];
        ps.board.clue_count = kept_count;
        ps.solve_status = 1;
    }
    return 0;
}

int thin_clues() {
    for (int t = 0; t < kRandomThinningTries; ++t) {
        const int r = draw(9) + 1;
        const int c = draw(9) + 1;
        if (ps.board.work_grid[r][c] == 1) try_cell(r, c);
    }
    for (int r = 1; r <= 9; ++r) {
        for (int c = 1; c <= 9; ++c) {
            if (ps.board.work_grid[r][c] == 1) try_cell(r, c);
        }
    }
    replay_shortened_try();
    return 0;
}

}  // namespace kz
