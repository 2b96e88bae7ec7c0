// grade_lines: kzgrade's work on every line of a puzzle file, timed line by
// line.
//
//   grade_lines [--diagonal] FILE
//
// Reads FILE (one puzzle per line, 81 characters; other lines are skipped)
// and for each puzzle does what kzgrade does for it without writing
// anything: the check of the line, the exact count and, for a puzzle with one
// solution, the grading solve.  Prints the puzzles by their count, the time
// in all and per puzzle, and the slowest line.  On a shared machine a line
// can look slow because the thread lost its processor for a while, so the
// twenty slowest lines are graded again five times each, each keeping its
// fastest time, and the slowest of those is the one named, with its count
// alone.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "grade/grade.h"
#include "solver/solution_count.h"
#include "solver/solver.h"

using namespace kz;

namespace {

using Clock = std::chrono::steady_clock;

double ms_since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

SolvePathLog path_log{};
Solver solver{};  // large: kept out of the stack

}  // namespace

// Grades one line as kzgrade does; its time in milliseconds.
double grade_line(const std::string& line, bool diagonal, GradeResult& result) {
    char message[kMessageCapacity];
    const Clock::time_point start = Clock::now();
    if (read_puzzle_line(solver, line.data(), static_cast<long>(line.size()), 1, diagonal, message) != kLinePuzzle) return -1;
    grade_puzzle(solver, diagonal, false, path_log, result);
    return ms_since(start);
}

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
    constexpr std::size_t kRetimed = 20;
    long puzzles = 0, by_count[3] = {}, line_number = 0;
    double total_ms = 0;
    std::vector<std::pair<double, long>> slowest;  // first-pass time, line number
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        ++line_number;
        lines.push_back(line);
        if (line.size() != kPuzzleLineLength) continue;
        GradeResult result;
        const double ms = grade_line(line, diagonal, result);
        if (ms < 0) continue;
        ++puzzles;
        ++by_count[result.solutions];
        total_ms += ms;
        slowest.emplace_back(ms, line_number);
        if (slowest.size() > 4 * kRetimed) {
            std::sort(slowest.rbegin(), slowest.rend());
            slowest.resize(kRetimed);
        }
    }
    if (puzzles == 0) {
        std::fprintf(stderr, "grade_lines: no puzzle in %s\n", argv[argc - 1]);
        return 1;
    }
    std::sort(slowest.rbegin(), slowest.rend());
    if (slowest.size() > kRetimed) slowest.resize(kRetimed);
    double worst_ms = -1;
    long worst_line = 0;
    for (const auto& [first_ms, number] : slowest) {
        double best = first_ms;
        GradeResult result;
        for (int run = 0; run < 5; ++run) best = std::min(best, grade_line(lines[number - 1], diagonal, result));
        if (best > worst_ms) {
            worst_ms = best;
            worst_line = number;
        }
    }
    GradeResult result;
    grade_line(lines[worst_line - 1], diagonal, result);
    const Clock::time_point start = Clock::now();
    count_solutions(solver, 2);
    const double count_ms = ms_since(start);
    std::printf("%ld puzzles (%ld with no solution, %ld with one, %ld with more), %.3f s, %.0f puzzles/s, "
                "slowest line %ld: %.3f ms (its count alone %.3f ms; slowest first pass %.3f ms)\n",
                puzzles, by_count[0], by_count[1], by_count[2], total_ms / 1000, puzzles / (total_ms / 1000),
                worst_line, worst_ms, count_ms, slowest.front().first);
    return 0;
}
