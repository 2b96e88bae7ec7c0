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

#include <utility>

#include "solver/solver.h"
#include "solver/bivalue_trial.h"
#include "board/candidates.h"
#include "solver/dispatcher.h"
#include "solver/solution_count.h"
#include "solver/solution_path.h"
#include "solver/solve_path_log.h"

namespace kz {

namespace {

// Single kinds returned by find_single.
constexpr int kNakedSingle = 1;
constexpr int kHiddenInColumn = 2;
constexpr int kHiddenInRow = 3;
constexpr int kHiddenInBox = 4;
constexpr int kHiddenOnMainDiagonal = 5;
constexpr int kHiddenOnAntiDiagonal = 6;
// Not a single: the tables are broken, and the solve has ended.
constexpr int kTablesBroken = -1;

// Places digit d in cell slot s and reports the kind of single.
int place_single(Solver& solver, int s, int d, int kind) {
    place_in_solve(solver, row_of(s), col_of(s), d);
    if (solver.path_log != nullptr) log_placement(solver, row_of(s), col_of(s), d, kind);
    return kind;
}

// Ends the solve on tables that contradict themselves.
int tables_broken(Solver& solver) {
    solver.stop = Stop::kBrokenTables;
    solver.solve_status = SolveStatus::kStuck;
    return kTablesBroken;
}

// Places the one candidate of cell slot s, whose count is 1: its lowest
// listed digit.  A count without a listed digit means the tables are broken.
int naked_single(Solver& solver, int s) {
    const int mask = solver.board.cand_mask[s];
    if (mask == 0) return tables_broken(solver);
    return place_single(solver, s, low_digit(mask), kNakedSingle);
}

// Places the digit of `bit` in the one cell of unit u that lists it.
int place_in_unit(Solver& solver, const UnitCells& u, int bit, int kind) {
    for (int p = 0;; ++p) {
        if ((solver.board.cand_mask[u.cell[p]] & bit) != 0) return place_single(solver, u.cell[p], low_digit(bit), kind);
    }
}

// The digits still listed in unit u's summary that exactly one of its cells
// lists: its hidden singles.
int hidden_digits(Solver& solver, const UnitCells& u) {
    if (solver.board.cand_count[u.summary] == 0) return 0;
    int once = 0, twice = 0;
    for (const std::uint8_t s : u.cell) {
        const int m = solver.board.cand_mask[s];
        twice |= once & m;
        once |= m;
    }
    return once & ~twice & solver.board.cand_mask[u.summary];
}

// A hidden single of unit u: the lowest digit still listed in its summary
// that exactly one of its cells lists, placed in that cell.  Taking the
// lowest such digit is what counting each listed digit's cells in turn,
// digits ascending, finds first.
int hidden_single(Solver& solver, const UnitCells& u, int kind) {
    const int exactly_one = hidden_digits(solver, u);
    if (exactly_one == 0) return 0;
    return place_in_unit(solver, u, exactly_one & -exactly_one, kind);
}

// The units a search for a single reads, and those it has found to hold
// none: every unit it passes over (a unit not to be read holds none
// already) and every unit it read without finding one.
struct SingleScan {
    std::uint32_t read;
    std::uint32_t clean;

    explicit SingleScan(std::uint32_t units) : read(units), clean(kEveryUnit & ~units) {}
    bool passes_over(int u) const { return ((read >> u) & 1) == 0; }
    void none_in(int u) { clean |= 1u << u; }
};

// Naked singles of column C, top to bottom, then its hidden singles; one
// walk gathers the digits seen once and twice.  The column is a constant of
// the geometry table, so its slots are constants in the walk.
template <int C>
int singles_in_column(Solver& solver, SingleScan& scan) {
    constexpr const UnitCells& column = column_unit(C);
    constexpr int u = kFirstColumnUnit + C - 1;
    if (scan.passes_over(u)) return 0;
    if (solver.board.cand_count[column.summary] != 0) {  // else every cell is filled
        int once = 0, twice = 0;
        for (const std::uint8_t s : column.cell) {
            if (solver.board.cand_count[s] == 1) return naked_single(solver, s);
            const int m = solver.board.cand_mask[s];
            twice |= once & m;
            once |= m;
        }
        const int exactly_one = once & ~twice & solver.board.cand_mask[column.summary];
        if (exactly_one != 0) return place_in_unit(solver, column, exactly_one & -exactly_one, kHiddenInColumn);
    }
    scan.none_in(u);
    return 0;
}

// Columns 1 to 9 in turn; the first single found ends the walk.
template <int... Index>
int column_singles(Solver& solver, std::integer_sequence<int, Index...>, SingleScan& scan) {
    int kind = 0;
    static_cast<void>((((kind = singles_in_column<Index + 1>(solver, scan)) != 0) || ...));
    return kind;
}

// The hidden single of unit u, unless the scan passes over u.
int hidden_single_of(Solver& solver, const UnitCells& u, SingleScan& scan, int kind) {
    const int k = static_cast<int>(&u - kGeometry.unit);
    if (scan.passes_over(k)) return 0;
    if (const int found = hidden_single(solver, u, kind)) return found;
    scan.none_in(k);
    return 0;
}

// Every single of the tables, placed in sweeps over the cells (naked
// singles) and the units (hidden singles) until none is left or `limit` are
// placed; returns how many.  Each placement would have been a pass of its own.
// In a puzzle that has a solution every single is forced and the techniques
// remove only candidates no solution needs, so the same placements are made
// whatever their order, and they leave the same tables: the order of the
// scan in find_single matters only to the logs and traces, and to a trial,
// whose guesses may contradict.
int place_singles(Solver& solver, int limit) {
    const int units = diagonals_are_units(solver) ? kUnitCount : kMainDiagonalUnit;
    int placed = 0;
    for (int before = -1; before != placed;) {
        before = placed;
        for (int r = 1; r <= 9; ++r) {
            for (const std::uint8_t s : row_unit(r).cell) {
                if (solver.board.cand_count[s] != 1) continue;
                if (placed == limit) return placed;
                const int mask = solver.board.cand_mask[s];
                if (mask == 0) {
                    tables_broken(solver);
                    return placed;
                }
                place_in_solve(solver, r, col_of(s), low_digit(mask));
                ++placed;
            }
        }
        for (int n = 0; n < units; ++n) {
            const UnitCells& u = kGeometry.unit[n];
            for (int single = hidden_digits(solver, u); single != 0; single &= single - 1) {
                const int bit = single & -single;
                for (const std::uint8_t s : u.cell) {
                    if ((solver.board.cand_mask[s] & bit) == 0) continue;
                    if (placed == limit) return placed;
                    place_in_solve(solver, row_of(s), col_of(s), low_digit(bit));
                    ++placed;
                    break;
                }
            }
        }
    }
    return placed;
}

// Whether this run may place its singles in any order (see place_singles).
bool singles_in_any_order(Solver& solver) {
    const bool logging = solver.log_base > 0 && is_recording_type(solver.puzzle_type);
    return solver.options.singles_in_any_order && solver.trial_mode == TrialMode::kOff && !logging && solver.board.trace == nullptr &&
           solver.path_log == nullptr;
}

// Nodes the search for a second solution may visit before it gives up.
constexpr long kSecondSolutionBudget = 16;

// The types whose solves a second solution can cut short: the technique
// types, which have no trial.
bool technique_type_without_trial(Solver& solver) { return is_technique_type(solver.puzzle_type); }

// Whether a solve out of singles at pass `pass` would surely end
// unfinished if its puzzle had two solutions.  Every technique removes only
// candidates that no solution needs, so two solutions keep at least the four
// cells in which they differ open, with both digits listed: at least eight
// candidates stay.  Each pass that goes on removes at least one candidate,
// so with fewer than 108 - pass candidates left the solve gets stuck before
// its last pass.
bool unfinished_if_two_solutions(Solver& solver, int pass) {
    int candidates = 0;
    for (int r = 1; r <= 9; ++r) {
        for (int c = 1; c <= 9; ++c) candidates += solver.board.cand_count[slot_at(r, c)];
    }
    return pass + candidates < kMaxPasses + 8;
}

// Whether the solve of a removal try ends here, out of singles at pass
// `pass`, for a second solution (see RemovalTry).  Looked for once per
// solve.
bool cut_for_second_solution(Solver& solver, int pass, bool& sought) {
    if (sought || !technique_type_without_trial(solver)) return false;
    RemovalTry& t = *solver.options.removal_try;
    const bool proven = unfinished_if_two_solutions(solver, pass);
    if (!proven && t.proven_only) return false;
    sought = true;
    if (!other_solution_found(solver, t.row, t.col, t.count, kSecondSolutionBudget)) return false;
    t.cut_short = true;
    t.cut_unproven = !proven;
    return true;
}

}  // namespace

namespace {

// find_single over the units the scan reads, in the same order.
int singles_in(Solver& solver, SingleScan& scan) {
    if (const int kind = column_singles(solver, std::make_integer_sequence<int, 9>{}, scan)) return kind;
    for (int r = 1; r <= 9; ++r) {
        if (const int kind = hidden_single_of(solver, row_unit(r), scan, kHiddenInRow)) return kind;
    }
    for (int b = 1; b <= 9; ++b) {
        if (const int kind = hidden_single_of(solver, box_unit(SlotBox{b}), scan, kHiddenInBox)) return kind;
    }
    if (diagonals_are_units(solver)) {
        if (const int kind = hidden_single_of(solver, main_diagonal_unit(), scan, kHiddenOnMainDiagonal)) return kind;
        if (const int kind = hidden_single_of(solver, anti_diagonal_unit(), scan, kHiddenOnAntiDiagonal)) return kind;
    }
    solver.solve_status = SolveStatus::kStuck;
    return 0;
}

}  // namespace

void place_in_solve(Solver& solver, int r, int c, int d) {
    if (solver.solve_status == SolveStatus::kStuck) return;
    place_digit(solver.board, r, c, d);
    if (solver.log_base > 0 && is_recording_type(solver.puzzle_type) && solver.trial_mode == TrialMode::kOff) {
        record_placement(solver, r, c, d);
    }
}

int find_single(Solver& solver) {
    SingleScan scan(kEveryUnit);
    return singles_in(solver, scan);
}

void solve_loop(Solver& solver) {
    solver.last_level = 0;
    solver.target_level_pending = solver.difficulty_level;
    int pending = solver.difficulty_level;
    bool second_solution_sought = false;
    const bool any_order = singles_in_any_order(solver);
    // The units known to hold no single.  A search for one ends at the
    // first single in scan order, so every unit it read before holds none;
    // a placement or a technique round can make one only in a unit that
    // lost a candidate, so those lose their mark, and the next search reads
    // the others alone: the first single in scan order among them is the
    // first of all.
    std::uint32_t clean = 0;
    solver.board.note_units_losing_candidates = !any_order;
    for (int pass = 0; pass < kMaxPasses; ++pass) {
        if (!any_order) {
            SingleScan scan(kEveryUnit & ~clean);
            solver.board.units_losing_candidates = 0;
            singles_in(solver, scan);
            clean = scan.clean & ~solver.board.units_losing_candidates;
        } else if (const int placed = place_singles(solver, kMaxPasses - pass); placed > 0) {
            pass += placed - 1;
        } else {
            solver.solve_status = SolveStatus::kStuck;
        }
        if (solver.stop != Stop::kNone) return;
        solver.technique_applied = 0;
        if (solver.solve_status == SolveStatus::kProgressing) {
            // A single followed the technique round of the target level.
            if (pending > 0 && solver.last_level == solver.difficulty_level) pending = 0;
        } else if (solver.board.placed_count <= 80 && uses_techniques(solver.puzzle_type)) {
            if (solver.options.removal_try != nullptr && cut_for_second_solution(solver, pass, second_solution_sought)) return;
            if (solver.options.stop_when_stuck) {
                solver.options.removal_try->trial_shortened = true;
                return;
            }
            solver.board.units_losing_candidates = 0;
            solver.last_level = apply_techniques(solver);
            clean &= ~solver.board.units_losing_candidates;
            if (solver.last_level == kContradiction) {
                // Inside the trial a wrong guess; outside it broken tables.
                if (solver.trial_mode != TrialMode::kTesting) {
                    tables_broken(solver);
                    return;
                }
                solver.last_level = 0;
            }
            if (solver.last_level > 0) {
                solver.technique_applied = 1;
                if (solver.last_level > solver.max_level) solver.max_level = solver.last_level;
            }
            if (solver.technique_applied == 1 && solver.trial_mode == TrialMode::kOff) {
                ++solver.technique_rounds;
                solver.solve_status = SolveStatus::kProgressing;
            }
        }
        if (solver.board.placed_count == 81 || (solver.technique_applied == 0 && solver.solve_status == SolveStatus::kStuck)) {
            if (solver.board.placed_count == 81) solver.target_level_pending = pending;
            return;
        }
    }
}

void solve_puzzle(Solver& solver) {
    if (solver.options.removal_try != nullptr && !solver.options.removal_try->proven_only && technique_type_without_trial(solver) &&
        rectangle_swap_found(solver, solver.options.removal_try->row, solver.options.removal_try->col, solver.options.removal_try->count)) {
        // A second solution in plain sight: the solve is cut before it starts.
        solver.options.removal_try->cut_short = true;
        solver.options.removal_try->cut_unproven = true;
        solver.solve_status = SolveStatus::kStuck;
        return;
    }
    solver.technique_rounds = 0;
    solver.max_level = 0;
    solver.trial_result = TrialResult::kUndecided;
    solver.trial_mode = TrialMode::kOff;
    solver.stop = Stop::kNone;
    solver.log_base = 0;
    forget_earlier_walks(solver.cache);
    solver.solve_status = SolveStatus::kProgressing;
    init_candidates(solver.board, diagonals_are_units(solver));
    solver.log_base = solver.board.placed_count + 1;
    solve_loop(solver);
    if (uses_trial(solver.puzzle_type) && solver.solve_status == SolveStatus::kStuck) {
        solver.trial_mode = TrialMode::kTesting;
        solver.trial_result = bivalue_trial(solver);
        solver.trial_mode = TrialMode::kOff;
        if (solver.board.placed_count == 81) solver.trial_result_when_solved = solver.trial_result;
    }
    if (solver.board.placed_count == 81) solver.rounds_when_solved = solver.technique_rounds;
}

void solve_puzzle(Solver& solver, const SolveWatch& watch) {
    SolvePathLog* const held_log = solver.path_log;
    EliminationTrace* const held_trace = solver.board.trace;
    solver.path_log = watch.path_log;
    solver.board.trace = watch.trace;
    solve_puzzle(solver);
    solver.path_log = held_log;
    solver.board.trace = held_trace;
}

}  // namespace kz
