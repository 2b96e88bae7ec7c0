// The technique dispatcher: one walk of the ladder (solver/dispatcher.h).
//
// A pass of the solve loop that finds no single walks the ladder top to
// bottom and stops at the first row that removed something; its level grades
// the pass.  Rows marked diagonal-only use the long diagonals as units and are
// skipped for the ordinary types.  Harder rows are never tried while an
// easier one still finds a pattern, so the first success decides the grade.
//
// A row of units is walked in the order of the geometry table, each unit once,
// and the walk ends at the first unit whose search returned something other
// than 0.  Inside a walk, a unit whose search of the same family found
// nothing at the same slots in an earlier walk is passed over, and a search
// that finds nothing without having removed a candidate is noted.
#include "solver/dispatcher.h"

#include <array>
#include <cstddef>
#include <utility>

#include "solver/solve_path_log.h"

namespace kz {
namespace {

struct UnitRange {
    int first;
    int count;
};

constexpr UnitRange unit_range(LadderUnits units) {
    switch (units) {
        case LadderUnits::kColumns: return {kFirstColumnUnit, 9};
        case LadderUnits::kRows: return {kFirstRowUnit, 9};
        case LadderUnits::kBoxes: return {kFirstBoxUnit, 9};
        case LadderUnits::kMainDiagonal: return {kMainDiagonalUnit, 1};
        case LadderUnits::kAntiDiagonal: return {kAntiDiagonalUnit, 1};
        case LadderUnits::kBoard: break;
    }
    return {0, 0};
}

// A unit search's result, with the unit noted in the step it found.
int found_in_unit(const Board& board, int result, int unit) {
    if (result == kFound && board.found_step != nullptr) board.found_step->unit = unit;
    return result;
}

// One row's walk, made for each row of the table so that its units, its
// minimum and its search are constants of the walk.
template <int kRow>
int walk_row(Board& board, UnitCache& cache) {
    constexpr TechniqueStep step = kTechniqueLadder[kRow];
    if constexpr (step.units == LadderUnits::kBoard) {
        return step.board_search(board, cache.positions);
    } else {
        constexpr UnitRange range = unit_range(step.units);
        constexpr int end = range.first + range.count;
        if (!cache.positions.in_pass) {
            for (int k = range.first; k < end; ++k) {
                const UnitCells& u = kGeometry.unit[k];
                if (board.cand_count[u.summary] < step.min_count) continue;
                const int result = step.unit_search(board, cache.positions, u);
                if (result != 0) return found_in_unit(board, result, k);
            }
            return 0;
        }
        std::uint32_t nothing = cache.memo.nothing[step.memo];
        int result = 0;
        int k = range.first;
        for (; k < end; ++k) {
            const UnitCells& u = kGeometry.unit[k];
            if (board.cand_count[u.summary] < step.min_count) continue;
            if (((nothing >> k) & 1) != 0) continue;
            result = step.unit_search(board, cache.positions, u);
            if (result != 0) break;
            if (board.elimination_count == 0) nothing |= 1u << k;
        }
        cache.memo.nothing[step.memo] = nothing;
        return result == 0 ? 0 : found_in_unit(board, result, k);
    }
}

using RowWalk = int (*)(Board& board, UnitCache& cache);

template <std::size_t... kRows>
constexpr std::array<RowWalk, sizeof...(kRows)> row_walks(std::index_sequence<kRows...>) {
    return {&walk_row<static_cast<int>(kRows)>...};
}
constexpr auto kRowWalks = row_walks(std::make_index_sequence<kTechniqueLadderSize>{});

}  // namespace

int run_technique(const TechniqueStep& step, Board& board, UnitCache& cache) {
    return kRowWalks[&step - kTechniqueLadder](board, cache);
}

int apply_techniques(Solver& solver) {
    Board& board = solver.board;
    UnitCache& cache = solver.cache;
    board.elimination_count = 0;
    const bool logging = solver.path_log != nullptr;
    if (logging) log_ladder_start(solver);
    // Only the steps a reader follows are kept: none inside a trial.
    board.found_step = logging && solver.trial_mode == TrialMode::kOff ? &solver.path_log->found : nullptr;
    begin_position_pass(board, cache);
    int result = 0;
    for (const TechniqueStep& step : kTechniqueLadder) {
        if (step.diagonal_only && !board.diagonal) continue;
        const int found = kRowWalks[&step - kTechniqueLadder](board, cache);
        if (found == kContradiction) {
            result = kContradiction;
            break;
        }
        if (found > 0) {
            if (logging) log_ladder_step(solver, static_cast<int>(&step - kTechniqueLadder), step.level);
            result = step.level;
            break;
        }
    }
    end_position_pass(cache);
    board.found_step = nullptr;
    return result;
}

void forget_earlier_walks(UnitCache& cache) { forget_unit_searches(cache); }

const TechniqueStep* find_technique(std::string_view name) {
    for (const TechniqueStep& step : kTechniqueLadder) {
        if (name == step.name) return &step;
    }
    return nullptr;
}

}  // namespace kz
