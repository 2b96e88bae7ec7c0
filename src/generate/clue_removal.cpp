// Clue removal.
//
// Starting from a full solution, cells are blanked one symmetric group or one
// cell at a time, and after every removal the solver is run from scratch on
// the whole puzzle; a removal after which it no longer finishes is undone.
// The solver of the chosen type is thus the judge of which clues stay.  An
// undo does not run the solver again, so the grading values left at the end
// come from the last run, which tested the last removal (see the attempt
// loop).  `work_grid` is the try mask: 1 while a removal may still be tried.
#include "generate/clue_removal.h"

#include "generate/generator.h"
#include "core/random.h"
#include "solver/solve_loop.h"

namespace kz {

namespace {

// Whether a solve stopped on broken tables: the removal ends at once, and
// the stop goes back to the attempt loop.
bool stopped(const Generator& gen) { return gen.solver.stop != Stop::kNone; }

// The solver on the puzzle as it stands.  Clue removal's puzzles come from
// the full grid, so the solve may place its singles in any order (see
// gen.solver.options.singles_in_any_order), except for the plain solves.
void solve_made_puzzle(Generator& gen) {
    gen.solver.options.singles_in_any_order = gen.removal_solves != RemovalSolves::kPlain;
    ++gen.solver_runs;
    solve_puzzle(gen.solver);
    gen.solver.options.singles_in_any_order = false;
}

// Runs the solver on a try that blanked the n cells (row[k], col[k]), which
// held kept[k].
void judge_removal(Generator& gen, int n, const int row[], const int col[], const int kept[]) {
    RemovalTry t{n, row, col, gen.removal_solves == RemovalSolves::kProven, false, false, false};
    if (gen.removal_solves != RemovalSolves::kPlain) gen.solver.options.removal_try = &t;
    solve_made_puzzle(gen);
    gen.solver.options.removal_try = nullptr;
    if (stopped(gen)) return;
    gen.unproven_cut = gen.unproven_cut || t.cut_unproven;
    gen.shortened_try.count = t.cut_short || t.trial_shortened ? n : 0;
    gen.shortened_try.kept = gen.solver.solve_status != SolveStatus::kStuck;
    for (int k = 0; k < gen.shortened_try.count; ++k) {
        gen.shortened_try.row[k] = row[k];
        gen.shortened_try.col[k] = col[k];
        gen.shortened_try.digit[k] = kept[k];
    }
}

// The values the removal leaves are those of the solver's last run; when the
// last try's solve was not run whole, it is run again now, whole, on that
// try's puzzle.
void replay_shortened_try(Generator& gen) {
    const ShortenedTry t = gen.shortened_try;
    if (t.count == 0 || stopped(gen)) return;
    gen.shortened_try.count = 0;
    if (t.kept) {
        solve_made_puzzle(gen);
        return;
    }
    for (int k = 0; k < t.count; ++k) gen.solver.board.puzzle_grid[t.row[k]][t.col[k]] = 0;
    solve_made_puzzle(gen);
    for (int k = t.count - 1; k >= 0; --k) gen.solver.board.puzzle_grid[t.row[k]][t.col[k]] = t.digit[k];
    gen.solver.solve_status = SolveStatus::kProgressing;
}

void set_mask(Generator& gen, int value) {
    for (int r = 1; r <= 9; ++r) {
        for (int c = 1; c <= 9; ++c) gen.solver.board.work_grid[r][c] = value;
    }
}

// Cell k (0-3) of the group named by (a, b).
void group_cell(Symmetry symmetry, int a, int b, int k, int& r, int& c) {
    const bool mirror = symmetry == Symmetry::kMirror;
    switch (k) {
        case 0: r = a; c = b; break;
        case 1: if (mirror) { r = 10 - a; c = b; } else { r = 10 - b; c = a; } break;
        case 2: if (mirror) { r = a; c = 10 - b; } else { r = b; c = 10 - a; } break;
        default: r = 10 - a; c = 10 - b; break;
    }
}

// Tries to blank one cell; restores it when the solver fails.
void try_cell(Generator& gen, int r, int c) {
    const int kept = gen.solver.board.puzzle_grid[r][c];
    clear_clue(gen, r, c);
    judge_removal(gen, 1, &r, &c, &kept);
    if (gen.solver.solve_status == SolveStatus::kStuck && !stopped(gen)) {
        // A cell that was already blank leaves the puzzle as the previous,
        // successful run saw it, so only a real clue is ever put back.
        if (kept != 0) {
            gen.solver.board.puzzle_grid[r][c] = kept;
            ++gen.solver.board.clue_count;
        }
        gen.solver.solve_status = SolveStatus::kProgressing;
    }
}

}  // namespace

void set_removal_solves(Generator& gen, RemovalSolves how) {
    gen.removal_solves = how;
    gen.unproven_cut = false;
}

RemovalSolves removal_solves_in_use(const Generator& gen) { return gen.removal_solves; }

bool unproven_cut_made(const Generator& gen) { return gen.unproven_cut; }

int clear_clue(Generator& gen, int r, int c) {
    if (gen.solver.board.puzzle_grid[r][c] == 0) return 0;
    gen.solver.board.puzzle_grid[r][c] = 0;
    --gen.solver.board.clue_count;
    if (gen.settings.symmetry_mode == Symmetry::kMirror || gen.settings.symmetry_mode == Symmetry::kRotation) gen.solver.board.work_grid[r][c] = 0;
    return 0;
}

int remove_unchecked(Generator& gen) {
    set_mask(gen, 1);
    for (int pass = 1; pass <= 2; ++pass) {
        if (pass == 1) {
            for (int j = 1; j <= 9; ++j) {
                const int r = gen.random.draw(3) + box_row_offset(SlotBox{j}) + 1;
                const int c = gen.random.draw(3) + box_col_offset(SlotBox{j}) + 1;
                clear_clue(gen, r, c);
            }
        }
        for (int r = 1; r <= 9; ++r) clear_clue(gen, r, gen.random.draw(9) + 1);
        for (int c = 1; c <= 9; ++c) {
            const int r = gen.random.draw(9) + 1;
            clear_clue(gen, r, c);
        }
    }
    solve_made_puzzle(gen);
    return gen.solver.solve_status == SolveStatus::kStuck ? 1 : 0;
}

int remove_clues(Generator& gen, Symmetry symmetry) {
    if (symmetry == Symmetry::kNone) {
        if (remove_unchecked(gen) != 0) return 1;
        return thin_clues(gen);
    }

    set_mask(gen, 1);
    for (int t = 0; t < kRandomGroupTries; ++t) {
        const int a = gen.random.draw(5) + 1;
        const int b = gen.random.draw(5) + 1;
        if (!(a == 5 && b == 5) && gen.solver.board.work_grid[a][b] != 0) remove_group(gen, symmetry, a, b);
        if (stopped(gen)) return 1;
    }
    for (int a = 1; a <= 5; ++a) {
        for (int b = 1; b <= 5; ++b) {
            if (gen.solver.board.work_grid[a][b] == 1) remove_group(gen, symmetry, a, b);
            if (stopped(gen)) return 1;
        }
    }
    if (gen.settings.minimize_mode == Thinning::kThin) {
        for (int r = 1; r <= 9; ++r) {
            for (int c = 1; c <= 9; ++c) gen.solver.board.work_grid[r][c] = gen.solver.board.puzzle_grid[r][c] != 0 ? 1 : 0;
        }
        if (thin_clues(gen) != 0) return 1;
    }
    replay_shortened_try(gen);
    return stopped(gen) ? 1 : 0;
}

int remove_group(Generator& gen, Symmetry symmetry, int a, int b) {
    const int kept_count = gen.solver.board.clue_count;
    int row[4], col[4], kept[4];
    for (int k = 0; k < 4; ++k) {
        group_cell(symmetry, a, b, k, row[k], col[k]);
        kept[k] = gen.solver.board.puzzle_grid[row[k]][col[k]];
        clear_clue(gen, row[k], col[k]);
    }
    judge_removal(gen, 4, row, col, kept);
    if (gen.solver.solve_status == SolveStatus::kStuck && !stopped(gen)) {
        // Written back last to first, so a cell named twice gets the digit
        // kept at its first naming.
        for (int k = 3; k >= 0; --k) gen.solver.board.puzzle_grid[row[k]][col[k]] = kept[k];
        gen.solver.board.clue_count = kept_count;
        gen.solver.solve_status = SolveStatus::kProgressing;
    }
    return stopped(gen) ? 1 : 0;
}

int thin_clues(Generator& gen) {
    for (int t = 0; t < kRandomThinningTries; ++t) {
        const int r = gen.random.draw(9) + 1;
        const int c = gen.random.draw(9) + 1;
        if (gen.solver.board.work_grid[r][c] == 1) try_cell(gen, r, c);
        if (stopped(gen)) return 1;
    }
    for (int r = 1; r <= 9; ++r) {
        for (int c = 1; c <= 9; ++c) {
            if (gen.solver.board.work_grid[r][c] == 1) try_cell(gen, r, c);
            if (stopped(gen)) return 1;
        }
    }
    replay_shortened_try(gen);
    return stopped(gen) ? 1 : 0;
}

}  // namespace kz
