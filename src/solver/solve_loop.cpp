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

#include "driver/puzzle_state.h"
#include "platform/platform.h"
#include "solver/bivalue_trial.h"
#include "solver/candidates.h"
#include "solver/dispatcher.h"
#include "solver/solution_count.h"
#include "solver/solve_path_log.h"

namespace kz {

thread_local constinit long long solver_runs = 0;
thread_local constinit RemovalTry* removal_try = nullptr;
thread_local constinit bool puzzle_from_full_grid = false;
thread_local constinit bool stop_when_stuck = false;

namespace {

// Single kinds returned by find_single.
constexpr int kNakedSingle = 1;
constexpr int kHiddenInColumn = 2;
constexpr int kHiddenInRow = 3;
constexpr int kHiddenInBox = 4;
constexpr int kHiddenOnMainDiagonal = 5;
constexpr int kHiddenOnAntiDiagonal = 6;

// Places digit d in cell slot s and reports the kind of single.
int place_single(int s, int d, int kind) {
    ps.current_digit = d;
    place_digit(row_of(s), col_of(s));
    if (solve_path_log != nullptr) log_placement(row_of(s), col_of(s), d, kind);
    return kind;
}

// Lowest candidate of a cell whose count is 1; a count without a listed
// digit means the tables are broken, which stops the run.
int only_candidate(int s) {
    const int mask = ps.cand_mask[s];
    if (mask == 0) platform::exit_process(1);
    return low_digit(mask);
}

// Places the digit of `bit` in the one cell of unit u that lists it.
int place_in_unit(const UnitCells& u, int bit, int kind) {
    for (int p = 0;; ++p) {
        if ((ps.cand_mask[u.cell[p]] & bit) != 0) return place_single(u.cell[p], low_digit(bit), kind);
    }
}

// The digits still listed in unit u's summary that exactly one of its cells
// lists: its hidden singles.
int hidden_digits(const UnitCells& u) {
    if (ps.cand_count[u.summary] == 0) return 0;
    int once = 0, twice = 0;
    for (const std::uint8_t s : u.cell) {
        const int m = ps.cand_mask[s];
        twice |= once & m;
        once |= m;
    }
    return once & ~twice & ps.cand_mask[u.summary];
}

// A hidden single of unit u: the lowest digit still listed in its summary
// that exactly one of its cells lists, placed in that cell.  Taking the
// lowest such digit is what counting each listed digit's cells in turn,
// digits ascending, finds first.
int hidden_single(const UnitCells& u, int kind) {
    const int exactly_one = hidden_digits(u);
    if (exactly_one == 0) return 0;
    return place_in_unit(u, exactly_one & -exactly_one, kind);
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
int singles_in_column(SingleScan& scan) {
    constexpr const UnitCells& column = column_unit(C);
    constexpr int u = kFirstColumnUnit + C - 1;
    if (scan.passes_over(u)) return 0;
    if (ps.cand_count[column.summary] != 0) {  // else every cell is filled
        int once = 0, twice = 0;
        for (const std::uint8_t s : column.cell) {
            if (ps.cand_count[s] == 1) return place_single(s, only_candidate(s), kNakedSingle);
            const int m = ps.cand_mask[s];
            twice |= once & m;
            once |= m;
        }
        const int exactly_one = once & ~twice & ps.cand_mask[column.summary];
        if (exactly_one != 0) return place_in_unit(column, exactly_one & -exactly_one, kHiddenInColumn);
    }
    scan.none_in(u);
    return 0;
}

// Columns 1 to 9 in turn; the first single found ends the walk.
template <int... Index>
int column_singles(std::integer_sequence<int, Index...>, SingleScan& scan) {
    int kind = 0;
    static_cast<void>((((kind = singles_in_column<Index + 1>(scan)) != 0) || ...));
    return kind;
}

// The hidden single of unit u, unless the scan passes over u.
int hidden_single_of(const UnitCells& u, SingleScan& scan, int kind) {
    const int k = static_cast<int>(&u - kGeometry.unit);
    if (scan.passes_over(k)) return 0;
    if (const int found = hidden_single(u, kind)) return found;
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
int place_singles(int limit) {
    const int units = diagonals_are_units() ? kUnitCount : kMainDiagonalUnit;
    int placed = 0;
    for (int before = -1; before != placed;) {
        before = placed;
        for (int r = 1; r <= 9; ++r) {
            for (const std::uint8_t s : row_unit(r).cell) {
                if (ps.cand_count[s] != 1) continue;
                if (placed == limit) return placed;
                ps.current_digit = only_candidate(s);
                place_digit(r, col_of(s));
                ++placed;
            }
        }
        for (int n = 0; n < units; ++n) {
            const UnitCells& u = kGeometry.unit[n];
            for (int single = hidden_digits(u); single != 0; single &= single - 1) {
                const int bit = single & -single;
                for (const std::uint8_t s : u.cell) {
                    if ((ps.cand_mask[s] & bit) == 0) continue;
                    if (placed == limit) return placed;
                    ps.current_digit = low_digit(bit);
                    place_digit(row_of(s), col_of(s));
                    ++placed;
                    break;
                }
            }
        }
    }
    return placed;
}

// Whether this run may place its singles in any order (see place_singles).
bool singles_in_any_order() {
    const bool logging = ps.log_base > 0 && ps.puzzle_type > 6;
    return puzzle_from_full_grid && ps.trial_mode == 0 && !logging && elimination_trace == nullptr &&
           solve_path_log == nullptr;
}

bool technique_type(int type) {
    return type == 2 || type == 3 || type == 5 || type == 6 || type == 7 || type == 8;
}

// Nodes the search for a second solution may visit before it gives up.
constexpr long kSecondSolutionBudget = 16;

// The types whose solves a second solution can cut short: the technique
// types, which have no trial.
bool technique_type_without_trial() {
    return ps.puzzle_type == kTypeOrdinaryTechnique || ps.puzzle_type == kTypeDiagonalTechnique;
}

// Whether a solve out of singles at pass `pass` would surely end
// unfinished if its puzzle had two solutions.  Every technique removes only
// candidates that no solution needs, so two solutions keep at least the four
// cells in which they differ open, with both digits listed: at least eight
// candidates stay.  Each pass that goes on removes at least one candidate,
// so with fewer than 108 - pass candidates left the solve gets stuck before
// its last pass.
bool unfinished_if_two_solutions(int pass) {
    int candidates = 0;
    for (int r = 1; r <= 9; ++r) {
        for (int c = 1; c <= 9; ++c) candidates += ps.cand_count[slot_at(r, c)];
    }
    return pass + candidates < kMaxPasses + 8;
}

// Whether the solve of a removal try ends here, out of singles at pass
// `pass`, for a second solution (see RemovalTry).  Looked for once per
// solve.
bool cut_for_second_solution(int pass, bool& sought) {
    if (sought || !technique_type_without_trial()) return false;
    RemovalTry& t = *removal_try;
    const bool proven = unfinished_if_two_solutions(pass);
    if (!proven && t.proven_only) return false;
    sought = true;
    if (!other_solution_found(t.row, t.col, t.count, kSecondSolutionBudget)) return false;
    t.cut_short = true;
    t.cut_unproven = !proven;
    return true;
}

}  // namespace

namespace {

// find_single over the units the scan reads, in the same order.
int singles_in(SingleScan& scan) {
    if (const int kind = column_singles(std::make_integer_sequence<int, 9>{}, scan)) return kind;
    for (int r = 1; r <= 9; ++r) {
        if (const int kind = hidden_single_of(row_unit(r), scan, kHiddenInRow)) return kind;
    }
    for (int b = 1; b <= 9; ++b) {
        if (const int kind = hidden_single_of(box_unit(SlotBox{b}), scan, kHiddenInBox)) return kind;
    }
    if (diagonals_are_units()) {
        if (const int kind = hidden_single_of(main_diagonal_unit(), scan, kHiddenOnMainDiagonal)) return kind;
        if (const int kind = hidden_single_of(anti_diagonal_unit(), scan, kHiddenOnAntiDiagonal)) return kind;
    }
    ps.solve_status = 0;
    return 0;
}

}  // namespace

int find_single() {
    SingleScan scan(kEveryUnit);
    return singles_in(scan);
}

void solve_loop() {
    ps.last_level = 0;
    ps.target_level_pending = ps.difficulty_level;
    int pending = ps.difficulty_level;
    bool second_solution_sought = false;
    const bool any_order = singles_in_any_order();
    // The units known to hold no single.  A search for one ends at the
    // first single in scan order, so every unit it read before holds none;
    // a placement or a technique round can make one only in a unit that
    // lost a candidate, so those lose their mark, and the next search reads
    // the others alone: the first single in scan order among them is the
    // first of all.
    std::uint32_t clean = 0;
    note_units_losing_candidates = !any_order;
    for (int pass = 0; pass < kMaxPasses; ++pass) {
        if (!any_order) {
            SingleScan scan(kEveryUnit & ~clean);
            units_losing_candidates = 0;
            singles_in(scan);
            clean = scan.clean & ~units_losing_candidates;
        } else if (const int placed = place_singles(kMaxPasses - pass); placed > 0) {
            pass += placed - 1;
        } else {
            ps.solve_status = 0;
        }
        ps.technique_applied = 0;
        if (ps.solve_status == 1) {
            // A single followed the technique round of the target level.
            if (pending > 0 && ps.last_level == ps.difficulty_level) pending = 0;
        } else if (ps.placed_count <= 80 && technique_type(ps.puzzle_type)) {
            if (removal_try != nullptr && cut_for_second_solution(pass, second_solution_sought)) return;
            if (stop_when_stuck) {
                removal_try->trial_shortened = true;
                return;
            }
            units_losing_candidates = 0;
            ps.last_level = apply_techniques();
            clean &= ~units_losing_candidates;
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
    if (removal_try != nullptr && !removal_try->proven_only && technique_type_without_trial() &&
        rectangle_swap_found(removal_try->row, removal_try->col, removal_try->count)) {
        // A second solution in plain sight: the solve is cut before it starts.
        removal_try->cut_short = true;
        removal_try->cut_unproven = true;
        ps.solve_status = 0;
        return;
    }
    ps.technique_rounds = 0;
    ps.max_level = 0;
    ps.trial_result = 0;
    ps.trial_mode = 0;
    ps.log_base = 0;
    forget_earlier_walks();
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
