// The three kinds of source a book is made from.
#include "print/sources.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "batch/naming.h"
#include "batch/overview.h"
#include "batch/record.h"
#include "driver/puzzle_state.h"
#include "grade/grade.h"
#include "platform/dirs.h"
#include "platform/text_io.h"
#include "solver/solution_count.h"

namespace kz::print {

namespace {

constexpr const char* kManifestName = "site.json";

std::string string_field(const nlohmann::json& object, const char* key) {
    return object.is_object() && object.contains(key) && object[key].is_string() ? object[key].get<std::string>()
                                                                                 : std::string();
}

bool digits_of(const std::string& text, Digits& out, bool blanks_allowed) {
    if (text.size() != 81) return false;
    for (int k = 0; k < 81; ++k) {
        const char ch = text[static_cast<std::size_t>(k)];
        if (ch < (blanks_allowed ? '0' : '1') || ch > '9') return false;
        out[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(ch - '0');
    }
    return true;
}

int grade_named(const std::string& name) {
    if (name == "singles") return kGradeSingles;
    if (name.size() == 1 && name[0] >= '1' && name[0] <= '4') return name[0] - '0';
    if (name == "guess") return kGradeGuess;
    return -1;
}

// Solves the clues as the record's puzzle: true with the solution when they
// have exactly one; otherwise the message says how many they have.
bool unique_solution(BookPuzzle& p, std::string& why) {
    for (int k = 0; k < 81; ++k) ps.puzzle_grid[k / 9 + 1][k % 9 + 1] = p.clues[static_cast<std::size_t>(k)];
    ps.puzzle_type = p.diagonal ? kTypeDiagonalGuess : kTypeOrdinaryGuess;
    const int solutions = count_solutions(2);
    if (solutions != 1) {
        why = solutions == 0 ? "no solution" : "more than one solution";
        return false;
    }
    int grid[10][10] = {};
    first_solution(grid);
    for (int k = 0; k < 81; ++k) p.solution[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(grid[k / 9 + 1][k % 9 + 1]);
    return true;
}

SourceResult read_site(const std::string& dir, std::vector<BookPuzzle>& puzzles) {
    std::string text;
    SourceResult result;
    if (!platform::read_file((dir + "/" + kManifestName).c_str(), text)) {
        result.failure = "cannot read its site.json";
        return result;
    }
    return parse_site_manifest(text, puzzles);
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
        } else if (unique_solution(p, why)) {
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
    if (platform::text_input_open(path.c_str(), reason, sizeof reason) != 0) {
        result.failure = reason;
        return result;
    }
    static thread_local constinit SolvePathLog log{};
    static char line[kLineCapacity];
    char message[kMessageCapacity];
    for (int line_number = 1;; ++line_number) {
        const long length = platform::text_input_line(line, sizeof line, reason, sizeof reason);
        if (length == -1) break;
        if (length < 0) {
            result.failure = reason;
            break;
        }
        const int kind = read_puzzle_line(line, length, line_number, false, message);
        if (kind == kLineSkipped) continue;
        if (kind == kLineBad) {
            result.skipped.push_back(message);
            continue;
        }
        GradeResult graded;
        grade_puzzle(false, false, log, graded);
        BookPuzzle p;
        for (int k = 0; k < 81; ++k) p.clues[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(ps.puzzle_grid[k / 9 + 1][k % 9 + 1]);
        p.grade = std::min(graded.grade, kGradeGuess);
        p.file = path.substr(path.find_last_of('/') + 1);
        p.line = line_number;
        std::string why;
        if (graded.solutions != 1 || !unique_solution(p, why)) {
            result.skipped.push_back("line " + std::to_string(line_number) + ": " +
                                     (graded.solutions == 0 ? "no solution" : "more than one solution") + ", left out");
            continue;
        }
        puzzles.push_back(p);
    }
    platform::text_input_close();
    if (!result.failure.empty()) result.skipped.clear();
    return result;
}

}  // namespace

bool switch_level(const std::string& sw, int& grade, bool& diagonal) {
    if (sw.size() < 3 || sw[0] != '/' || sw[1] < '1' || sw[1] > '3' || sw[2] < '1' || sw[2] > '6') return false;
    diagonal = sw[1] != '1';
    grade = sw[2] == '1' ? kGradeSingles : sw[2] == '6' ? kGradeGuess : sw[2] - '1';
    return true;
}

bool parse_text_grid(const std::string& bytes, Digits& clues) {
    // 19 lines of 19 double-byte characters, CR LF after each; the cells are
    // the even characters of the odd lines.
    constexpr std::size_t kLineBytes = 19 * 2 + 2;
    if (bytes.size() != 19 * kLineBytes) return false;
    for (int r = 0; r < 9; ++r) {
        const std::size_t line = static_cast<std::size_t>(2 * r + 1) * kLineBytes;
        if (bytes.compare(line + 38, 2, "\r\n") != 0) return false;
        for (int c = 0; c < 9; ++c) {
            const auto lead = static_cast<unsigned char>(bytes[line + 2 + 4 * static_cast<std::size_t>(c)]);
            const auto trail = static_cast<unsigned char>(bytes[line + 3 + 4 * static_cast<std::size_t>(c)]);
            std::uint8_t d;
            if (lead == 0x81 && trail == 0x40) {
                d = 0;  // an ideographic space
            } else if (lead == 0x82 && trail >= 0x50 && trail <= 0x58) {
                d = static_cast<std::uint8_t>(trail - 0x4F);  // full-width 1-9
            } else {
                return false;
            }
            clues[static_cast<std::size_t>(r * 9 + c)] = d;
        }
    }
    return true;
}

SourceResult parse_site_manifest(const std::string& json, std::vector<BookPuzzle>& puzzles) {
    SourceResult result;
    const nlohmann::json manifest = nlohmann::json::parse(json, nullptr, false);
    if (manifest.is_discarded() || !manifest.is_object()) {
        result.failure = "its site.json is not JSON";
        return result;
    }
    const bool format_1 = manifest.contains("format") && manifest["format"].is_number_integer() &&
                          manifest["format"].get<long>() == 1;
    if (!format_1 || !manifest.contains("dates") || !manifest["dates"].is_array()) {
        result.failure = "its site.json is not a manifest of format 1 with a list of dates";
        return result;
    }
    std::vector<std::pair<std::string, std::vector<BookPuzzle>>> days;
    for (const nlohmann::json& day : manifest["dates"]) {
        if (string_field(day, "date").empty() || !day.contains("puzzles") || !day["puzzles"].is_array()) {
            result.skipped.push_back("site.json: an entry of \"dates\" without a date and its puzzles, left out");
            continue;
        }
        const std::string date = day["date"].get<std::string>();
        std::vector<BookPuzzle> of_day;
        for (const nlohmann::json& entry : day["puzzles"]) {
            BookPuzzle p;
            p.date = date;
            auto text = [&](const char* key) { return string_field(entry, key); };
            p.sw = text("switch");
            p.second = text("second");
            const int grade = grade_named(text("grade"));
            int switch_grade = 0;
            std::string why;
            if (!switch_level(p.sw, switch_grade, p.diagonal)) {
                why = "no puzzle switch";
            } else if (grade < 0) {
                why = "no grade";
            } else if (!digits_of(text("clues"), p.clues, true) || !digits_of(text("solution"), p.solution, false)) {
                why = "its clues or solution are not 81 digits";
            } else if (!solution_fits(p)) {
                why = "its solution does not fit its clues";
            } else {
                p.grade = grade;
                of_day.push_back(p);
                continue;
            }
            result.skipped.push_back("site.json: " + date + " " + p.sw + ": " + why + ", left out");
        }
        days.emplace_back(date, std::move(of_day));
    }
    // In date order, whatever order the file has them in.
    std::stable_sort(days.begin(), days.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& day : days) puzzles.insert(puzzles.end(), day.second.begin(), day.second.end());
    return result;
}

bool site_language(const std::string& path, Lang& lang, std::string& title) {
    std::string text;
    if (platform::path_kind(path.c_str()) != platform::kPathDirectory ||
        !platform::read_file((path + "/" + kManifestName).c_str(), text)) {
        return false;
    }
    const nlohmann::json manifest = nlohmann::json::parse(text, nullptr, false);
    if (manifest.is_discarded() || !manifest.is_object()) return false;
    const std::string name = string_field(manifest, "lang");
    if (name != "ja" && name != "en") return false;
    lang = name == "en" ? Lang::kEnglish : Lang::kJapanese;
    title = string_field(manifest, "title");
    return true;
}

SourceResult read_source(const std::string& path, std::vector<BookPuzzle>& puzzles) {
    const std::string manifest = path + "/" + kManifestName;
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
