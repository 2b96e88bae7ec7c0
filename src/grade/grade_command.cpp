// The kzgrade command.
//
// Reads puzzles one per line from a file or standard input, checks each line,
// grades the good ones (grade/grade.h says how) and prints one tab-separated
// line per puzzle after a header; --explain adds each puzzle's solving path.
// A bad line gets one message on standard error and never stops the run.
// --pages DIR also writes, for each puzzle with exactly one solution that the
// ladder or the trial finishes, DIR/<line number>/ with the three files kzgen
// writes for a puzzle of that type and grade, and a copy of the images.
#include "grade/grade_command.h"

#include <cstring>
#include <initializer_list>
#include <string>

#include "driver/puzzle_state.h"
#include "grade/grade.h"
#include "output/page_images.h"
#include "output/puzzle_files.h"
#include "platform/dirs.h"
#include "platform/text_io.h"
#include "solver/solution_count.h"
#include "solver/solution_path.h"

namespace kz {

namespace {

const char kUsage[] =
    "usage: kzgrade [--diagonal] [--explain] [--pages DIR] [FILE]\n"
    "Grades number-place puzzles by kzgen's solving ladder, one puzzle per line of\n"
    "FILE (standard input without FILE or with -): 81 characters, row 1 first,\n"
    "1-9 for clues and 0 or . for blanks; empty lines and lines starting with #\n"
    "are skipped.  Prints a header, then per puzzle: line number, clues, number of\n"
    "solutions (0, 1 or 2+), grade (singles, 1-4, guess or none) and the technique\n"
    "rounds at levels 1-4; a puzzle without exactly one solution is not solved,\n"
    "and its grade and rounds are -.\n"
    "  --diagonal  grade as diagonal puzzles: both long diagonals are units\n"
    "  --explain   print each puzzle's solving path after its line\n"
    "  --pages DIR write DIR/<line number>/ with kz.htm, kz_k.htm, kz.txt and the\n"
    "              images for each puzzle with one solution that is finished\n"
    "  --help      print this text\n";

constexpr int kReasonCapacity = 128;

void error_line(const char* a, const char* b = "", const char* c = "", const char* d = "") {
    char text[512];
    std::size_t n = 0;
    for (const char* part : {"kzgrade: ", a, b, c, d, "\n"}) {
        for (const char* p = part; *p != '\0' && n < sizeof text; ++p) text[n++] = *p;
    }
    platform::error_write_in_order(text, n);
}

// The record is large; the tool keeps one log for the whole run.
thread_local constinit SolvePathLog path_log{};

// Writes the pages of the graded puzzle in ps into pages/<line number>/, as
// kzgen writes an accepted puzzle: the recording solve, the hint lists, the
// three files as one set, and the images beside them.
bool write_pages(const std::string& pages, const std::string& images, int line_number) {
    if (!first_solution(ps.solution_grid)) return false;
    record_solution_path();
    build_hint_lists();
    const std::string dir = pages + "/" + std::to_string(line_number);
    return platform::make_directories(dir.c_str()) && write_puzzle_files(dir.c_str()) && copy_images(images, dir);
}

}  // namespace

int run_kzgrade(int argc, const char* const* argv, const char* source_images) {
    bool diagonal = false, explain = false, options_done = false;
    const char* path = nullptr;
    const char* pages = nullptr;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (!options_done && std::strcmp(arg, "--") == 0) {
            options_done = true;
        } else if (!options_done && std::strcmp(arg, "--diagonal") == 0) {
            diagonal = true;
        } else if (!options_done && std::strcmp(arg, "--explain") == 0) {
            explain = true;
        } else if (!options_done && std::strcmp(arg, "--pages") == 0) {
            if (i + 1 == argc || argv[i + 1][0] == '\0') {
                error_line("--pages needs a directory");
                return 2;
            }
            pages = argv[++i];
        } else if (!options_done && (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0)) {
            char reason[kReasonCapacity];
            platform::text_output_write(kUsage, sizeof kUsage - 1, reason, sizeof reason);
            return platform::text_output_flush(reason, sizeof reason) == 0 ? 0 : 2;
        } else if (!options_done && arg[0] == '-' && arg[1] != '\0') {
            error_line("unknown option '", arg, "' (kzgrade --help shows the usage)");
            return 2;
        } else if (path != nullptr) {
            error_line("one FILE at most, not also '", arg, "'");
            return 2;
        } else {
            path = arg;
        }
    }
    std::string images;
    if (pages != nullptr) {
        images = find_images(platform::executable_path(), source_images);
        if (images.empty()) {
            error_line("cannot find the images folder (share/kzgen/images beside the program, or the source tree)");
            return 2;
        }
        if (!platform::make_directories(pages)) {
            error_line("cannot create the directory '", pages, "'");
            return 2;
        }
    }
    const bool from_stdin = path == nullptr || std::strcmp(path, "-") == 0;
    char reason[kReasonCapacity];
    if (platform::text_input_open(from_stdin ? nullptr : path, reason, sizeof reason) != 0) {
        error_line("cannot read '", path, "': ", reason);
        return 2;
    }

    int status = 0;
    int output = platform::text_output_write(kGradeHeader, std::strlen(kGradeHeader), reason, sizeof reason);
    static char line[kLineCapacity];
    char message[kMessageCapacity];
    char text[kLineCapacity];
    for (int line_number = 1; output == 0; ++line_number) {
        const long length = platform::text_input_line(line, sizeof line, reason, sizeof reason);
        if (length == -1) break;
        if (length < 0) {
            error_line("cannot read '", from_stdin ? "standard input" : path, "': ", reason);
            status = 2;
            break;
        }
        const int kind = read_puzzle_line(line, length, line_number, diagonal, message);
        if (kind == kLineSkipped) continue;
        if (kind == kLineBad) {
            platform::error_write_in_order(message, std::strlen(message));
            platform::error_write_in_order("\n", 1);
            if (status == 0) status = 1;
            continue;
        }
        GradeResult result;
        grade_puzzle(diagonal, explain, path_log, result);
        int n = format_grade_line(line_number, result, text, sizeof text);
        output = platform::text_output_write(text, static_cast<std::size_t>(n), reason, sizeof reason);
        if (pages != nullptr && result.solutions == 1 && result.grade != kGradeNone &&
            !write_pages(pages, images, line_number)) {
            const std::string dir = std::string(pages) + "/" + std::to_string(line_number);
            error_line("cannot write the pages into '", dir.c_str(), "'");
            status = 1;
        }
        if (!explain) continue;
        for (int step = 0; step < path_log.step_count && output == 0; ++step) {
            n = format_path_step(path_log, step, text, sizeof text);
            output = platform::text_output_write(text, static_cast<std::size_t>(n), reason, sizeof reason);
        }
        n = format_path_end(path_log, result, text, sizeof text);
        if (output == 0) output = platform::text_output_write(text, static_cast<std::size_t>(n), reason, sizeof reason);
    }
    platform::text_input_close();
    if (output == 0) output = platform::text_output_flush(reason, sizeof reason);
    if (output == 1) error_line("cannot write the output: ", reason);
    // A reader that has gone (a closed pipe) wants no more; that is no error
    // of the input, but the output is incomplete.
    return output != 0 ? 2 : status;
}

}  // namespace kz
