// The three kinds of source a book is made from, read from their files.
#include <algorithm>
#include <memory>

#include "batch/naming.h"
#include "batch/overview.h"
#include "batch/record.h"
#include "grade/grade.h"
#include "grade/puzzle_reader.h"
#include "platform/dirs.h"
#include "platform/text_io.h"
#include "print/sources.h"
#include "solver/solution_count.h"
#include "solver/solver.h"

namespace kz::print {

namespace {

// Solves the clues as the record's puzzle: true with the solution when they
// have exactly one; otherwise the message says how many they have.
bool unique_solution(Solver& solver, BookPuzzle& p, std::string& why) {
    for (int k = 0; k < 81; ++k) solver.board.puzzle_grid[k / 9 + 1][k % 9 + 1] = p.clues[static_cast<std::size_t>(k)];
    solver.puzzle_type = p.diagonal ? kTypeDiagonalGuess : kTypeOrdinaryGuess;
    const int solutions = count_solutions(solver, 2);
    if (solutions != 1) {
        why = solutions == 0 ? "no solution" : "more than one solution";
        return false;
    }
    int grid[10][10] = {};
    first_solution(solver, grid);
    for (int k = 0; k < 81; ++k) p.solution[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(grid[k / 9 + 1][k % 9 + 1]);
    return true;
}

// A site's manifest is read and checked as kzsite reads it: one that is
// damaged in any way is refused whole.
SourceResult read_site(const std::string& dir, std::vector<BookPuzzle>& puzzles) {
    SourceResult result;
    site::Manifest manifest;
    bool exists = false;
    std::string error;
    if (!site::read_site_manifest(dir, manifest, exists, error)) {
        result.failure = "its site.json: " + error;
        return result;
    }
    add_site_puzzles(manifest, puzzles);
    return result;
}

SourceResult read_batch(const std::string& dir, std::vector<BookPuzzle>& puzzles) {
    SourceResult result;
    std::vector<batch::PuzzleRecord> records = batch::collect_records(dir);
    std::erase_if(records, [](const batch::PuzzleRecord& r) { return !r.made; });
    if (records.empty()) {
        result.failure = "neither a kzsite folder (no site.json) nor a kzbatch folder (no puzzle folders)";
        return result;
    }
    std::sort(records.begin(), records.end(), [](const batch::PuzzleRecord& a, const batch::PuzzleRecord& b) {
        return a.sw != b.sw ? a.sw < b.sw : a.second < b.second;
    });
    const auto solver = std::make_unique<Solver>();
    for (const batch::PuzzleRecord& r : records) {
        const std::string folder = batch::folder_name(r.sw, r.second);
        BookPuzzle p;
        p.sw = r.sw;
        p.second = batch::time_text(r.second);
        std::string grid, why;
        if (!switch_level(r.sw, p.grade, p.diagonal)) {
            why = "the switch " + r.sw + " names no puzzle type";
        } else if (!platform::read_file((dir + "/" + folder + "/kz.txt").c_str(), grid)) {
            why = "cannot read kz.txt";
        } else if (!parse_text_grid(grid, p.clues)) {
            why = "kz.txt is not a puzzle grid";
        } else if (unique_solution(*solver, p, why)) {
            puzzles.push_back(p);
            continue;
        }
        result.skipped.push_back(folder + ": " + why + ", left out");
    }
    return result;
}

SourceResult read_lines(const std::string& path, std::vector<BookPuzzle>& puzzles) {
    SourceResult result;
    char reason[128];
    const bool from_stdin = path == "-";
    if (platform::text_input_open(from_stdin ? nullptr : path.c_str(), reason, sizeof reason) != 0) {
        result.failure = reason;
        return result;
    }
    const auto solver = std::make_unique<Solver>();
    const auto log = std::make_unique<SolvePathLog>();
    static char line[kLineHeld];
    PuzzleReader reader(false);
    ReadPuzzle item;
    const std::string file = from_stdin ? "stdin" : path.substr(path.find_last_of('/') + 1);
    for (bool input_done = false; !input_done;) {
        const long length = platform::text_input_line(line, sizeof line, reason, sizeof reason);
        if (length == -1) {
            reader.finish();
            input_done = true;
        } else if (length < 0) {
            result.failure = reason;
            break;
        } else {
            reader.add_line(line, length);
        }
        while (reader.next(item)) {
            if (item.kind == kLineBad) {
                result.skipped.push_back(item.message);
                continue;
            }
            load_puzzle_grid(*solver, item.grid);
            GradeResult graded;
            grade_puzzle(*solver, false, false, *log, graded);
            if (graded.stop != Stop::kNone) {
                result.failure = "line " + std::to_string(item.line_number) + " cannot be graded: " + stop_text(graded.stop);
                input_done = true;
                break;
            }
            BookPuzzle p;
            for (int k = 0; k < 81; ++k) p.clues[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(item.grid[k / 9 + 1][k % 9 + 1]);
            p.grade = std::min(graded.grade, kGradeGuess);
            p.file = file;
            p.line = item.line_number;
            std::string why;
            if (graded.solutions != 1 || !unique_solution(*solver, p, why)) {
                result.skipped.push_back("line " + std::to_string(item.line_number) + ": " +
                                         (graded.solutions == 0 ? "no solution" : "more than one solution") + ", left out");
                continue;
            }
            puzzles.push_back(p);
        }
    }
    platform::text_input_close();
    if (!result.failure.empty()) result.skipped.clear();
    return result;
}

}  // namespace

bool site_language(const std::string& path, Lang& lang, std::string& title) {
    site::Manifest manifest;
    bool exists = false;
    std::string error;
    if (platform::path_kind(path.c_str()) != platform::kPathDirectory ||
        !site::read_site_manifest(path, manifest, exists, error) || !exists) {
        return false;
    }
    lang = manifest.lang == "en" ? Lang::kEnglish : Lang::kJapanese;
    title = manifest.title;
    return true;
}

SourceResult read_source(const std::string& path, std::vector<BookPuzzle>& puzzles) {
    if (path == "-") return read_lines(path, puzzles);
    const std::string manifest = path + "/" + site::kManifestName;
    switch (platform::path_kind(path.c_str())) {
        case platform::kPathDirectory:
            if (platform::path_kind(manifest.c_str()) != platform::kPathMissing) return read_site(path, puzzles);
            return read_batch(path, puzzles);
        case platform::kPathFile:
            return read_lines(path, puzzles);
        case platform::kPathMissing:
            return {{}, "No such file or directory"};
        default:
            return read_lines(path, puzzles);  // a pipe or a device, read as lines
    }
}

}  // namespace kz::print
