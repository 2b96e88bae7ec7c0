// The puzzle of one second, and its solving path from the recording solve.
#include "site/site_puzzle.h"

#include <algorithm>

#include "batch/naming.h"
#include "board/board.h"
#include "generate/attempt_loop.h"
#include "generate/switch_reading.h"
#include "solver/dispatcher.h"
#include "solver/solution_path.h"
#include "solver/solve_path_log.h"

namespace kz::site {

namespace {

// A step's pattern cells as row*10 + column: the pivot first, the others in
// reading order.
std::vector<int> pattern_of(const SolvePathLog& log, const SolvePathLog::Step& s) {
    std::vector<int> pivots, others;
    for (int n = s.first_cell; n < s.first_cell + s.cells; ++n) {
        const PatternCell& p = log.cell[n];
        const int cell = slot_row(p.slot) * 10 + slot_col(p.slot);
        (p.role == CellRole::kPivot ? pivots : others).push_back(cell);
    }
    std::sort(others.begin(), others.end());
    pivots.insert(pivots.end(), others.begin(), others.end());
    return pivots;
}

std::vector<PathStep> path_of(const SolvePathLog& log) {
    std::vector<PathStep> path;
    for (int i = 0; i < log.step_count; ++i) {
        const SolvePathLog::Step& s = log.steps[i];
        PathStep step;
        if (s.ladder_index < 0) {
            step.placement = true;
            step.placed_how = s.placed_how;
            step.technique = placement_kind(s.placed_how)->id;
            step.row = s.row;
            step.col = s.col;
            step.digit = s.digit;
        } else {
            step.ladder_row = s.ladder_index;
            step.technique = kTechniqueLadder[s.ladder_index].name;
            step.level = s.level;
            step.pattern = pattern_of(log, s);
            for (int n = s.first_removal; n < s.first_removal + s.removals; ++n) {
                // Only cells: the unit summary slots are the solver's bookkeeping.
                const int r = log.removal_row[n], c = log.removal_col[n];
                if (r >= 1 && r <= 9 && c >= 1 && c <= 9) step.removals.push_back({r, c, log.removal_digit[n]});
            }
            if (step.removals.empty()) continue;
        }
        path.push_back(std::move(step));
    }
    return path;
}

// The hardest round decides: levels 1, 3, 2 give "3". One trial overrides them all with "guess",
// and a path of placements alone, or an empty one, gives "singles".
std::string grade_of(const std::vector<PathStep>& path) {
    int level = 0;
    for (const PathStep& step : path) {
        if (step.placement && step.technique == "trial") return "guess";
        if (!step.placement && step.level > level) level = step.level;
    }
    return level == 0 ? "singles" : std::to_string(level);
}

// Row 0 and column 0 of the grid are skipped; the cell at row r, column c lands at index (r-1)*9 +
// (c-1).
std::string grid_text(const int (&grid)[10][10]) {
    std::string text;
    for (int r = 1; r <= 9; ++r) {
        for (int c = 1; c <= 9; ++c) text += static_cast<char>('0' + grid[r][c]);
    }
    return text;
}

}  // namespace

SitePuzzle make_site_puzzle(Generator& gen, const std::string& sw, int second) {
    SitePuzzle p;
    p.sw = sw;
    p.second = second;
    // The levels' switches were checked when the run was set up.
    std::string error;
    const std::optional<PuzzleSpec> asked = parse_switch(sw, error);
    if (!asked) return p;
    make_puzzle_at(gen, *asked, batch::clock_of_second(second));
    Solver& solver = gen.solver;
    p.stop = solver.stop;
    if (solver.stop != Stop::kNone || solver.solve_status != SolveStatus::kProgressing) return p;

    // The recording solve with its steps logged; the log only watches.  It
    // is the calling thread's scratch, too large for its stack, and nothing
    // in it outlasts this call: the path is copied out below.
    static thread_local SolvePathLog log;
    EliminationTrace trace;
    clear_solve_path_log(log);
    trace.count = 0;
    record_solution_path(solver, {&log, &trace});
    p.stop = solver.stop;
    if (solver.stop != Stop::kNone) return p;
    build_hint_lists(solver);

    p.made = true;
    p.clues = grid_text(solver.board.puzzle_grid);
    p.solution = grid_text(solver.board.solution_grid);
    p.diagonal = diagonals_are_units(solver);
    p.path = path_of(log);
    p.grade = grade_of(p.path);
    p.published = publish(solver);
    return p;
}

}  // namespace kz::site
