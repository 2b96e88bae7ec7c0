// grade_lines: kzgrade's work on every line of a puzzle file, timed line by
// line.
//
//   grade_lines [--diagonal] FILE
//
// Reads FILE (one puzzle per line, 81 characters; other lines are skipped)
// and for each puzzle does what kzgrade does for it without writing
// anything: the check of the line, the exact count and, for a puzzle with one
// solution, the grading solve.  Prints the puzzles by their count, the time
// in all and per puzzle, and the slowest line with its time, whole and for
// the count alone (the count is then run once more on its own).
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "driver/puzzle_state.h"
#include "grade/grade.h"
#include "solver/solution_count.h"

using namespace kz;

namespace {

using Clock = std::chrono::steady_clock;

double ms_since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

thread_local constinit SolvePathLog path_log{};

}  // namespace

int main(int argc, char** argv) {
    const bool diagonal = argc == 3 && std::strcmp(argv[1], "--diagonal") == 0;
    if (argc != 2 && !diagonal) {
        std::fprintf(stderr, "usage: grade_lines [--diagonal] FILE\n");
        return 2;
    }
    std::ifstream in(argv[argc - 1]);
    if (!in) {
        std::fprintf(stderr, "grade_lines: cannot read %s\n", argv[argc - 1]);
        return 2;
    }
    long puzzles = 0, by_count[3] = {}, line_number = 0, slowest_line = 0;
    double total_ms = 0, slowest_ms = -1, count_ms = 0;
    char message[kMessageCapacity];
    std::string slowest_text;
    for (std::string line; std::getline(in, line);) {
        ++line_number;
        if (line.size() != kPuzzleLineLength) continue;
        const Clock::time_point start = Clock::now();
        if (read_puzzle_line(line.data(), static_cast<long>(line.size()), 1, diagonal, message) != kLinePuzzle) continue;
        GradeResult result;
        grade_puzzle(diagonal, false, path_log, result);
        const double ms = ms_since(start);
        ++puzzles;
        ++by_count[result.solutions];
        total_ms += ms;
        if (ms > slowest_ms) {
            slowest_ms = ms;
            slowest_line = line_number;
            slowest_text = line;
        }
    }
    if (puzzles == 0) {
        std::fprintf(stderr, "grade_lines: no puzzle in %s\n", argv[argc - 1]);
        return 1;
    }
    read_puzzle_line(slowest_text.data(), kPuzzleLineLength, 1, diagonal, message);
    ps.puzzle_type = diagonal ? kTypeDiagonalGuess : kTypeOrdinaryGuess;
    const Clock::time_point start = Clock::now();
    count_solutions(2);
    count_ms = ms_since(start);
    std::printf("%ld puzzles (%ld with no solution, %ld with one, %ld with more), %.3f s, %.0f puzzles/s, "
                "slowest line %ld: %.3f ms (its count alone %.3f ms)\n",
                puzzles, by_count[0], by_count[1], by_count[2], total_ms / 1000, puzzles / (total_ms / 1000),
                slowest_line, slowest_ms, count_ms);
    return 0;
}
