// make_grade_file: writes puzzles that kzgen makes, one per line, as input for
// timing kzgrade.
//
//   make_grade_file FIRST COUNT SWITCH...
//
// For each switch, the puzzles that runs ending their start pause at COUNT
// successive seconds from second FIRST of the day (0 = 00:00:00) accept
// (seconds whose attempts all fail give none), each after a comment line
// naming its switch and second.  One thread: run several processes over
// parts of the day instead (bench/grade_bench.sh does).
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "generate/attempt_loop.h"
#include "generate/generator.h"
#include "generate/switch_reading.h"

using namespace kz;

namespace {
// The benchmark's generator, on the main thread.
Generator gen;
}  // namespace

namespace {

void make_one(const char* sw, const PuzzleSpec& asked, int second) {
    const int h = second / 3600 % 24, m = second / 60 % 60, s = second % 60;
    if (make_puzzle_at(gen, asked, h * 1000000 + m * 1000 + s) == 0) return;
    char line[128];
    int n = std::snprintf(line, sizeof line, "# %s %02d:%02d:%02d\n", sw, h, m, s);
    for (int r = 1; r <= 9; ++r) {
        for (int c = 1; c <= 9; ++c) line[n++] = static_cast<char>('0' + gen.solver.board.puzzle_grid[r][c]);
    }
    line[n++] = '\n';
    std::fwrite(line, 1, static_cast<std::size_t>(n), stdout);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4 || std::atoi(argv[1]) < 0 || std::atoi(argv[2]) <= 0) {
        std::fprintf(stderr, "usage: make_grade_file FIRST COUNT SWITCH...\n");
        return 2;
    }
    const int first = std::atoi(argv[1]), count = std::atoi(argv[2]);
    for (int i = 3; i < argc; ++i) {
        std::string error;
        const std::optional<PuzzleSpec> asked = parse_switch(argv[i], error);
        if (!asked) {
            std::fprintf(stderr, "make_grade_file: %s\n", error.c_str());
            return 2;
        }
        for (int k = 0; k < count; ++k) make_one(argv[i], *asked, first + k);
    }
    return 0;
}
