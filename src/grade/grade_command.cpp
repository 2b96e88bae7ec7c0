// The kzgrade command.
//
// Reads puzzles from a file or standard input (the lines and blocks that
// grade/puzzle_reader.h reads), grades each (grade/grade.h says how) and
// prints one tab-separated line per puzzle after a header; --explain adds
// each puzzle's solving path.  A bad line gets one message on standard error
// and never stops the run.  --pages DIR also writes, for each puzzle with
// exactly one solution that the ladder or the trial finishes, DIR/<line
// number>/ with the three files kzgen writes for a puzzle of that type and
// grade, and a copy of the images; the folder is made under a temporary name
// and renamed when complete, so it is there whole or not at all.
#include "grade/grade_command.h"

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>

#include "core/options.h"
#include "grade/grade.h"
#include "grade/puzzle_input.h"
#include "grade/puzzle_reader.h"
#include "output/page_images.h"
#include "output/puzzle_files.h"
#include "platform/dirs.h"
#include "platform/text_io.h"
#include "solver/exact_count.h"
#include "solver/solution_count.h"
#include "solver/solution_path.h"

namespace kz {

namespace {

const char kUsageHead[] =
    "usage: kzgrade [--diagonal] [--explain] [--pages DIR] [FILE]\n"
    "Grades number-place puzzles by kzgen's solving ladder, one puzzle per line of\n"
    "FILE (standard input without FILE or with -): 81 characters, row 1 first,\n"
    "1-9 for clues and 0 or . for blanks, alone or as one field among others\n"
    "separated by spaces, tabs, : or , (full-width digits and full stops too);\n"
    "or a block of 9 lines of 9 cells.  Empty lines and lines starting with #\n"
    "are skipped.  Prints a header, then per puzzle: line number, clues, number of\n"
    "solutions (0, 1 or 2+), grade (singles, 1-4, guess or none), the technique\n"
    "rounds at levels 1-4, and why the solve stopped; a puzzle without exactly\n"
    "one solution is not solved, and its grade, rounds and stop are -.\n";

struct GradeOptions {
    bool diagonal = false;
    bool explain = false;
    std::string pages;       // empty: no pages
    bool have_path = false;
    std::string path;        // "-" or none: standard input
};

constexpr Option<GradeOptions> kOptions[] = {
    {"--diagonal", nullptr, nullptr, "grade as diagonal puzzles: both long diagonals are units",
     [](GradeOptions& o, const std::string&, std::string&) {
         o.diagonal = true;
         return true;
     }},
    {"--explain", nullptr, nullptr, "print each puzzle's solving path after its line",
     [](GradeOptions& o, const std::string&, std::string&) {
         o.explain = true;
         return true;
     }},
    {"--pages", nullptr, "DIR",
     "write DIR/<line number>/ with kz.htm, kz_k.htm, kz.txt and the\n"
     "images for each puzzle with one solution that is finished",
     [](GradeOptions& o, const std::string& value, std::string& error) {
         if (value.empty()) {
             error = "--pages needs a directory";
             return false;
         }
         o.pages = value;
         return true;
     }},
    {"--help", "-h", nullptr, "print this text", nullptr, ParseResult::kHelp},
    {"--version", nullptr, nullptr, "print the version", nullptr, ParseResult::kVersion},
};

bool take_file(GradeOptions& o, const std::string& word, std::string& error) {
    if (o.have_path) {
        error = "one FILE at most, not also '" + word + "'";
        return false;
    }
    o.path = word;
    o.have_path = true;
    return true;
}

constexpr CommandLine<GradeOptions> kCommandLine{"kzgrade", kOptions, take_file, 12};

constexpr int kReasonCapacity = 128;

void error_line(const char* a, const char* b = "", const char* c = "", const char* d = "") {
    char text[512];
    std::size_t n = 0;
    for (const char* part : {"kzgrade: ", a, b, c, d, "\n"}) {
        for (const char* p = part; *p != '\0' && n < sizeof text; ++p) text[n++] = *p;
    }
    platform::error_write_in_order(text, n);
}

std::string pages_folder(const std::string& pages, std::int64_t line_number) {
    return pages + "/" + std::to_string(line_number);
}

// Writes the pages of the graded puzzle in `solver` into pages/<line number>/, as
// kzgen writes an accepted puzzle: the recording solve, the hint lists, the
// three files as one set, and the images beside them.  The folder is filled
// under a temporary name and takes its own (in place of an earlier one) only
// when complete; the stop signals wait meanwhile, so that neither a full
// disk nor Ctrl-C leaves a part of it.
bool write_pages(Solver& solver, const std::string& pages, const std::string& images, std::int64_t line_number) {
    if (!first_solution(solver, solver.board.solution_grid)) return false;
    record_solution_path(solver);
    if (solver.stop != Stop::kNone) return false;
    build_hint_lists(solver);
    const std::string dir = pages_folder(pages, line_number);
    platform::block_stop_signals();
    std::string temp;
    bool complete = platform::make_temporary_directory(pages.c_str(), ".kzgrade-tmp-", temp);
    if (complete) {
        complete = write_puzzle_files(publish(solver), temp.c_str()) == FileResult::kWritten && copy_images(images, temp) &&
                   platform::put_in_place(temp.c_str(), dir.c_str());
        platform::remove_tree(temp.c_str());
    }
    platform::unblock_stop_signals();
    return complete;
}

}  // namespace

int run_kzgrade(int argc, const char* const* argv, const char* source_images) {
    // The solver and the path log are large; the tool keeps one of each for
    // the whole run.
    static Solver solver;
    static SolvePathLog path_log;
    GradeOptions o;
    std::string error;
    const ParseResult parsed = parse_command_line(kCommandLine, argc, argv, o, error);
    if (parsed == ParseResult::kError) {
        error_line(error.c_str());
        return 2;
    }
    if (parsed != ParseResult::kRun) {
        const std::string text = parsed == ParseResult::kHelp ? usage_text(kUsageHead, kCommandLine) : version_line("kzgrade");
        char reason[kReasonCapacity];
        platform::text_output_write(text.data(), text.size(), reason, sizeof reason);
        return platform::text_output_flush(reason, sizeof reason) == 0 ? 0 : 2;
    }
    const bool diagonal = o.diagonal, explain = o.explain;
    const char* const path = o.have_path ? o.path.c_str() : nullptr;
    const char* const pages = o.pages.empty() ? nullptr : o.pages.c_str();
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
        if (from_stdin) {
            error_line("cannot read standard input: ", reason);
        } else {
            error_line("cannot read '", path, "': ", reason);
        }
        return 2;
    }

    int status = 0;
    int output = platform::text_output_write(kGradeHeader, std::strlen(kGradeHeader), reason, sizeof reason);
    char text[kLineCapacity];
    PuzzleReader reader(diagonal);
    const PuzzleTaker take = [&](const ReadPuzzle& item) {
        if (item.kind == kLineBad) {
            platform::error_write_in_order(item.message, std::strlen(item.message));
            platform::error_write_in_order("\n", 1);
            if (status == 0) status = 1;
            return true;
        }
        load_puzzle_grid(solver, item.grid);
        GradeResult result;
        grade_puzzle(solver, diagonal, explain, path_log, result);
        if (result.stop != Stop::kNone) {
            error_line("line ", std::to_string(item.line_number).c_str(), ": cannot be graded: ", stop_text(result.stop));
            status = 1;
            return false;
        }
        if (result.solutions == kNotCounted) {
            error_line("line ", std::to_string(item.line_number).c_str(), ": solutions not counted: the search gave up after ",
                       std::to_string(kCountNodeBudget).append(" nodes").c_str());
            if (status == 0) status = 1;
        }
        int n = format_grade_line(item.line_number, result, text, sizeof text);
        output = platform::text_output_write(text, static_cast<std::size_t>(n), reason, sizeof reason);
        if (output == 0 && pages != nullptr && result.solutions == 1 && result.grade != kGradeNone &&
            !write_pages(solver, pages, images, item.line_number)) {
            error_line("cannot write the pages into '", pages_folder(pages, item.line_number).c_str(), "'");
            status = 1;
        }
        if (explain) {
            for (int step = 0; step < path_log.step_count && output == 0; ++step) {
                n = format_path_step(path_log, step, text, sizeof text);
                output = platform::text_output_write(text, static_cast<std::size_t>(n), reason, sizeof reason);
            }
            n = format_path_end(path_log, result, text, sizeof text);
            if (output == 0) output = platform::text_output_write(text, static_cast<std::size_t>(n), reason, sizeof reason);
        }
        return output == 0;
    };
    if (output == 0 && read_puzzles(reader, take, reason, sizeof reason) != 0) {
        error_line("cannot read '", from_stdin ? "standard input" : path, "': ", reason);
        status = 2;
    }
    platform::text_input_close();
    if (output == 0) output = platform::text_output_flush(reason, sizeof reason);
    if (output == 1) error_line("cannot write the output: ", reason);
    // A reader that has gone (a closed pipe) wants no more; that is no error
    // of the input, but the output is incomplete.
    return output != 0 ? 2 : status;
}

}  // namespace kz
