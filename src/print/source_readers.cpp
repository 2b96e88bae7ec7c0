// The three kinds of source a book is made from, read from their files.
#include <algorithm>
#include <memory>

#include "batch/naming.h"
#include "batch/record.h"
#include "grade/grade.h"
#include "grade/puzzle_input.h"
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
    // The solver's grids count rows and columns from 1, while p.clues is one run of 81 cells from
    // 0. Cell 13, for example, goes to row 2, column 5. Every cell is written, blanks included, so
    // no clue of the puzzle before it stays on a shared board.
    for (int k = 0; k < 81; ++k) solver.board.puzzle_grid[k / 9 + 1][k % 9 + 1] = p.clues[static_cast<std::size_t>(k)];
    solver.puzzle_type = p.diagonal ? PuzzleType::kDiagonalGuess : PuzzleType::kOrdinaryGuess;
    // Two is enough to tell a unique solution from several. A search that gave up returns
    // kNotCounted, which must stay apart from 0, or a hard puzzle would be reported as having no
    // solution.
    const int solutions = count_solutions_within_budget(solver, 2);
    if (solutions != 1) {
        why = solutions == kNotCounted ? "solutions not counted: the search gave up"
              : solutions == 0         ? "no solution"
                                       : "more than one solution";
        return false;
    }
    int grid[10][10] = {};
    // Reached only when the count was exactly 1, so the first solution found is also the only one.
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
    // Puzzles are appended only after the whole manifest has passed, so a refused one adds nothing
    // to the book. The solutions come from the manifest; nothing is solved here.
    add_site_puzzles(manifest, puzzles);
    return result;
}

// The puzzle folders of a kzbatch folder: every folder named as kzbatch
// names them, whose kzbatch.txt is a whole record of a puzzle made at the
// switch and second of that name.  A record is written whole, each line with
// its line feed, so one whose last line lacks it was cut short.  Each folder
// that is not a usable one is reported; false when the folder cannot be
// listed or holds no puzzle folder at all.
bool batch_records(const std::string& dir, const SkipReport& report, std::vector<batch::PuzzleRecord>& records,
                   std::string& failure) {
    std::vector<std::string> names;
    if (!platform::list_directory(dir.c_str(), names, failure)) return false;
    // Sorting the names makes the messages come out in the same order however the system lists the
    // directory.
    std::sort(names.begin(), names.end());
    bool any_folder = false;
    for (const std::string& name : names) {
        batch::PuzzleRecord r;
        std::string sw, text, reason;
        int second = 0;
        // Entries with other names, and plain files with a fitting name, are passed over without a
        // message and do not count as puzzle folders.
        if (!batch::parse_folder_name(name, sw, second) ||
            platform::path_kind((dir + "/" + name).c_str()) != platform::kPathDirectory) {
            continue;
        }
        // Set before the record is looked at: a folder whose records are all unusable still counts
        // as a kzbatch folder, with each one reported, and only one without any puzzle folder is a
        // failure.
        any_folder = true;
        std::string why;
        if (!platform::read_file((dir + "/" + name + "/" + batch::kRecordName).c_str(), text, reason)) {
            why = "cannot read kzbatch.txt: " + reason;
        } else if (text.empty()) {
            why = "kzbatch.txt is empty";
        } else if (text.back() != '\n') {
            // The emptiness test above must come first, as back() on an empty string is undefined.
            why = "kzbatch.txt is cut short (its last line has no line feed)";
        } else if (!batch::parse_record(text, r) || r.puzzle_grid.empty() != r.solution_grid.empty()) {
            why = "kzbatch.txt is not a whole record";
        } else if (!r.made) {
            why = "kzbatch.txt records no puzzle";
        } else if (r.sw != sw || r.second != second) {
            // A copied or renamed folder ends here: its record may be whole but belongs to another
            // switch or second, and the message names the folder it came from.
            why = "kzbatch.txt is the record of " + batch::folder_name(r.sw, r.second);
        } else {
            records.push_back(r);
            continue;
        }
        report(name + ": " + why + ", left out");
    }
    if (!any_folder) failure = "neither a kzsite folder (no site.json) nor a kzbatch folder (no puzzle folders)";
    return any_folder;
}

// Works in two passes: batch_records collects the usable records, then each one's kz.txt is read
// and solved for its solution. A puzzle that fails in the second pass is reported and left out,
// and the others are still read.
SourceResult read_batch(const std::string& dir, const SkipReport& report, std::vector<BookPuzzle>& puzzles) {
    SourceResult result;
    std::vector<batch::PuzzleRecord> records;
    if (!batch_records(dir, report, records, result.failure)) return result;
    // Switches are compared as text, so "/1133" comes before "/12"; seconds within a switch are
    // compared as numbers.
    std::sort(records.begin(), records.end(), [](const batch::PuzzleRecord& a, const batch::PuzzleRecord& b) {
        return a.sw != b.sw ? a.sw < b.sw : a.second < b.second;
    });
    // One solver serves all the records, since unique_solution sets the clues and the type anew
    // for each.
    const auto solver = std::make_unique<Solver>();
    for (const batch::PuzzleRecord& r : records) {
        // The name is rebuilt from the record; batch_records has already checked that the folder's
        // name gives the same switch and second.
        const std::string folder = batch::folder_name(r.sw, r.second);
        BookPuzzle p;
        p.sw = r.sw;
        p.second = batch::time_text(r.second);
        std::string grid, why;
        // The order of this chain matters: unique_solution needs p.diagonal, set by switch_level,
        // and p.clues, set by parse_text_grid. The first step that fails leaves its reason in why.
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
        report(folder + ": " + why + ", left out");
    }
    return result;
}

// Opens the text input, lets the reader hand each puzzle to a callback that grades and solves it,
// and closes the input again. A bad or ambiguous line costs only itself, while a grading that
// stops makes the whole source fail.
SourceResult read_lines(const std::string& path, bool diagonal, const SkipReport& report,
                        std::vector<BookPuzzle>& puzzles) {
    SourceResult result;
    char reason[128];
    const bool from_stdin = path == "-";
    if (platform::text_input_open(from_stdin ? nullptr : path.c_str(), reason, sizeof reason) != 0) {
        result.failure = reason;
        return result;
    }
    const auto solver = std::make_unique<Solver>();
    const auto log = std::make_unique<SolvePathLog>();
    PuzzleReader reader(diagonal);
    // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole path is kept;
    // "books/a.txt" gives "a.txt".
    const std::string file = from_stdin ? "stdin" : path.substr(path.find_last_of('/') + 1);
    const PuzzleTaker take = [&](const ReadPuzzle& item) {
        if (item.kind == kLineBad) {
            report(item.message);
            return true;
        }
        load_puzzle_grid(*solver, item.grid);
        GradeResult graded;
        grade_puzzle(*solver, diagonal, false, *log, graded);
        // No grade could be settled, which is not the same as a puzzle with no solution: this sets
        // the failure of the source and returns false, where a line left out returns true.
        if (graded.stop != Stop::kNone) {
            result.failure = "line " + std::to_string(item.line_number) + " cannot be graded: " + stop_text(graded.stop);
            return false;
        }
        BookPuzzle p;
        for (int k = 0; k < 81; ++k) p.clues[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(item.grid[k / 9 + 1][k % 9 + 1]);
        // Grades above kGradeGuess are held to it, so the book sees no grade beyond the guessing
        // one.
        p.grade = std::min(graded.grade, kGradeGuess);
        p.diagonal = diagonal;
        p.file = file;
        p.line = item.line_number;
        std::string why;
        // The grader's own count is tested first, so only a puzzle it found unique is solved
        // again, here to fill p.solution. unique_solution reloads the clues and type, so it does
        // not depend on what grading left on the board.
        if (graded.solutions != 1 || !unique_solution(*solver, p, why)) {
            report("line " + std::to_string(item.line_number) + ": " +
                   (graded.solutions == 0 ? "no solution" : "more than one solution") + ", left out");
            return true;
        }
        puzzles.push_back(p);
        return true;
    };
    if (read_puzzles(reader, take, reason, sizeof reason) != 0) result.failure = reason;
    // Reached after a good read and a failed one alike; the only earlier return is the one where
    // opening failed.
    platform::text_input_close();
    return result;
}

}  // namespace

bool site_language(const std::string& path, Lang& lang, std::string& title) {
    site::Manifest manifest;
    bool exists = false;
    std::string error;
    // read_site_manifest also returns true when there is no site.json, so exists has to be tested
    // as well. On false, lang and title keep the values the caller gave them.
    if (platform::path_kind(path.c_str()) != platform::kPathDirectory ||
        !site::read_site_manifest(path, manifest, exists, error) || !exists) {
        return false;
    }
    lang = manifest.lang == "en" ? Lang::kEnglish : Lang::kJapanese;
    title = manifest.title;
    return true;
}

// Chooses the reader by what the path is, not by its name or extension. The diagonal flag reaches
// only puzzle lines; puzzles from folders take theirs from their switch.
SourceResult read_source(const std::string& path, bool diagonal, const SkipReport& report,
                         std::vector<BookPuzzle>& puzzles) {
    if (path == "-") return read_lines(path, diagonal, report, puzzles);
    const std::string manifest = path + "/" + site::kManifestName;
    platform::FileIdentity identity;
    std::string reason;
    switch (platform::inspect_path(path.c_str(), identity, reason)) {
        case platform::kPathDirectory:
            // Whatever stands at site.json, even something that is not a file, makes this a site.
            // A damaged site is therefore refused with its own message and not tried as a kzbatch
            // folder.
            if (platform::path_kind(manifest.c_str()) != platform::kPathMissing) return read_site(path, puzzles);
            return read_batch(path, report, puzzles);
        case platform::kPathMissing:
            return {{}, reason};
        default:
            return read_lines(path, diagonal, report, puzzles);  // a file, a pipe or a device, read as lines
    }
}

}  // namespace kz::print
