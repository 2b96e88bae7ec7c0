// kzsolve: runs the solver on one grid and shows what it did.
//
//   kzsolve GRID [TYPE [LEVEL]]
//
// GRID is 81 characters, row 1 first: '1'-'9' for clues, '0' or '.' for blank
// cells.  TYPE is the puzzle type 1-6 (default 2), LEVEL the target technique
// level for types 2 and 5 (default 0).  It prints the grading values of an
// ordinary solve, then the solving path of the recording solve: every
// placement with the technique level that unlocked it and a mark for a digit
// decided by the bivalue trial.  A wrong scan shows up as a wrong digit or an
// unexpected level within seconds, and a found case becomes a one-line test.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "driver/puzzle_state.h"
#include "solver/solution_count.h"
#include "solver/solve_loop.h"

using namespace kz;

namespace {

int usage() {
    std::fprintf(stderr, "usage: kzsolve GRID [TYPE [LEVEL]]\n  GRID: 81 characters, 1-9 clues, 0 or . blank\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || std::strlen(argv[1]) != 81) return usage();
    const int type = argc > 2 ? std::atoi(argv[2]) : 2;
    const int level = argc > 3 ? std::atoi(argv[3]) : 0;
    if (type < 1 || type > 6 || level < 0 || level > 4) return usage();

    for (int k = 0; k < 81; ++k) {
        const char ch = argv[1][k];
        if (ch != '.' && (ch < '0' || ch > '9')) return usage();
        ps.puzzle_grid[k / 9 + 1][k % 9 + 1] = ch == '.' ? 0 : ch - '0';
    }
    ps.puzzle_type = type;
    ps.difficulty_level = level;

    solve_puzzle();
    std::printf("type %d level %d: placed %d, solve_status %d, technique rounds %d, target pending %d, trial %d\n",
                type, level, ps.placed_count, ps.solve_status, ps.technique_rounds, ps.target_level_pending,
                ps.trial_result);
    std::printf("solutions (counted to 2): %d\n", count_solutions(2));

    // The recording solve, as the hints of the puzzle page are made.
    ps.puzzle_type = diagonal_type(type) ? kTypeRecordDiagonal : kTypeRecordOrdinary;
    solve_puzzle();
    ps.puzzle_type = type;
    std::printf("recording solve: placed %d of 81\n", ps.placed_count);
    bool guessed = false;
    for (int j = 0; j <= ps.placed_count - ps.log_base && j < kMoveLogSize; ++j) {
        int entry = ps.move_log[j];
        if (entry == 0) {
            guessed = true;
            continue;
        }
        int technique = 0;
        if (entry > 1000) {
            technique = entry % 10;
            entry /= 10;
        }
        std::printf("%3d  r%d c%d = %d", j + 1, entry / 10 % 10, entry / 100, entry % 10);
        if (technique > 0) std::printf("  after a level-%d technique", technique);
        if (guessed) std::printf("  decided by the trial");
        std::printf("\n");
        guessed = false;
    }
    return 0;
}
