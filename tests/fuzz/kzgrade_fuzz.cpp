// Fuzz target for kzgrade's reader and grader.
//
// An input is one byte of switches (bit 0: diagonal, bit 1: explain) and then
// the bytes of a puzzle file.  Its lines go through the reader as kzgrade's
// do; each puzzle is graded and its output lines written, the solving path
// too with explain.  Beyond crashes and the sanitizers' findings, a result
// that contradicts itself stops the run.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "grade/grade.h"
#include "grade/puzzle_reader.h"

namespace {

using namespace kz;

void require(bool holds) {
    if (!holds) std::abort();
}

// One of each for the whole run, as kzgrade keeps them.
Solver solver;
SolvePathLog path_log;

int count_tabs(const char* text) {
    int tabs = 0;
    for (const char* p = text; *p != '\0'; ++p) tabs += *p == '\t';
    return tabs;
}

void grade_item(const ReadPuzzle& item, bool diagonal, bool explain) {
    int clues = 0;
    for (int r = 1; r <= 9; ++r) {
        for (int c = 1; c <= 9; ++c) {
            require(item.grid[r][c] >= 0 && item.grid[r][c] <= 9);
            clues += item.grid[r][c] != 0;
        }
    }
    load_puzzle_grid(solver, item.grid);
    GradeResult result;
    grade_puzzle(solver, diagonal, explain, path_log, result);
    require(result.clues == clues);
    require(result.solutions >= 0 && result.solutions <= 2);
    require(result.grade >= kGradeSingles && result.grade <= kGradeUngraded);
    // Only a puzzle with one solution is solved; a grade other than none then
    // means the solve filled the grid.
    require((result.grade == kGradeUngraded) == (result.solutions != 1));
    require(result.grade == kGradeNone || result.grade == kGradeUngraded || result.placed == 81);

    static char text[kLineCapacity];
    const int n = format_grade_line(item.line_number, result, text, sizeof text);
    require(n > 0 && text[n - 1] == '\n' && count_tabs(text) == 8);
    if (!explain) return;
    for (int step = 0; step < path_log.step_count; ++step) {
        const int length = format_path_step(path_log, step, text, sizeof text);
        require(length > 0 && text[length - 1] == '\n');
    }
    const int length = format_path_end(path_log, result, text, sizeof text);
    require(length > 0 && text[length - 1] == '\n');
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const bool diagonal = (data[0] & 1) != 0, explain = (data[0] & 2) != 0;
    const char* text = reinterpret_cast<const char*>(data + 1);
    const char* const end = text + (size - 1);
    PuzzleReader reader(diagonal);
    ReadPuzzle item;
    std::int64_t last_line = 0;
    auto drain = [&] {
        while (reader.next(item)) {
            require(item.line_number >= 1 && item.line_number < reader.next_line());
            require(std::strncmp(item.message, "line ", 5) == 0 || item.kind == kLinePuzzle);
            if (item.kind == kLinePuzzle) {
                require(item.line_number > last_line);
                last_line = item.line_number;
                grade_item(item, diagonal, explain);
            }
        }
    };
    while (text < end) {
        const void* newline = std::memchr(text, '\n', static_cast<std::size_t>(end - text));
        const char* line_end = newline != nullptr ? static_cast<const char*>(newline) : end;
        reader.add_line(text, static_cast<long>(line_end - text));
        drain();
        text = line_end + 1;
    }
    reader.finish();
    drain();
    return 0;
}
