// Reading what kzbatch and kzsite write: text grids, switches and the site
// manifest.
#include "print/sources.h"

#include <nlohmann/json.hpp>

#include "grade/grade.h"

namespace kz::print {

namespace {

// A value that is no object, a missing key and a field of another type all give an empty string,
// so callers cannot tell these from an empty field. The contains test has to come first, because
// [] on a const object requires the key to exist.
std::string string_field(const nlohmann::json& object, const char* key) {
    return object.is_object() && object.contains(key) && object[key].is_string() ? object[key].get<std::string>()
                                                                                 : std::string();
}

// On false, `out` may already hold the digits before the bad one, so callers drop the puzzle.
bool digits_of(const std::string& text, Digits& out, bool blanks_allowed) {
    if (text.size() != 81) return false;
    for (int k = 0; k < 81; ++k) {
        const char ch = text[static_cast<std::size_t>(k)];
        // The lowest character allowed is '0' for clues, where it marks a blank, and '1' for a
        // solution, which has no blanks.
        if (ch < (blanks_allowed ? '0' : '1') || ch > '9') return false;
        out[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(ch - '0');
    }
    return true;
}

// Digits stand for themselves, so "3" gives 3; -1 means the name is no grade.
int grade_named(const std::string& name) {
    if (name == "singles") return kGradeSingles;
    if (name.size() == 1 && name[0] >= '1' && name[0] <= '4') return name[0] - '0';
    if (name == "guess") return kGradeGuess;
    return -1;
}

}  // namespace

// Three characters decide and any further ones are ignored: "/15" is an ordinary puzzle of grade
// 4, and "/2133" a diagonal one of kGradeSingles. A first digit of 2 or 3 means diagonal.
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
    // The size must be exactly 19 * 40 = 760 bytes, which keeps the offsets below within the text.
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
    // With false as the last argument a syntax error gives a discarded value instead of an
    // exception.
    const nlohmann::json manifest = nlohmann::json::parse(json, nullptr, false);
    if (manifest.is_discarded() || !manifest.is_object()) {
        result.failure = "its site.json is not JSON";
        return result;
    }
    // The type is tested before the value is fetched, so a format written as "1" or 1.0 is refused
    // rather than converted.
    const bool format_1 = manifest.contains("format") && manifest["format"].is_number_integer() &&
                          manifest["format"].get<long>() == 1;
    if (!format_1 || !manifest.contains("dates") || !manifest["dates"].is_array()) {
        result.failure = "its site.json is not a manifest of format 1 with a list of dates";
        return result;
    }
    // Puzzles are gathered by day first, because they can be appended in date order only once all
    // days are known.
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
            // The switch supplies just the diagonal flag here; its own grade is dropped in favour
            // of the one the manifest gives. The solution_fits test comes last, when the clues,
            // solution and flag it may need are filled in.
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
            // A bad puzzle costs only itself: the others of its day are still taken.
            result.skipped.push_back("site.json: " + date + " " + p.sw + ": " + why + ", left out");
        }
        days.emplace_back(date, std::move(of_day));
    }
    // In date order, whatever order the file has them in; entries of one
    // date keep theirs.
    std::vector<std::size_t> order(days.size());
    for (std::size_t k = 0; k < order.size(); ++k) order[k] = k;
    // Text order is date order for YYYY-MM-DD. Comparing the indexes on a tie is what keeps equal
    // dates in file order, as std::sort alone does not promise it.
    std::sort(order.begin(), order.end(), [&days](std::size_t a, std::size_t b) {
        return days[a].first != days[b].first ? days[a].first < days[b].first : a < b;
    });
    for (const std::size_t k : order) puzzles.insert(puzzles.end(), days[k].second.begin(), days[k].second.end());
    return result;
}

// Text that is not JSON gives a discarded value, for which string_field returns an empty name, so
// it ends as false too. The title may come out empty even when the result is true.
bool manifest_language(const std::string& json, Lang& lang, std::string& title) {
    const nlohmann::json manifest = nlohmann::json::parse(json, nullptr, false);
    const std::string name = string_field(manifest, "lang");
    if (name != "ja" && name != "en") return false;
    lang = name == "en" ? Lang::kEnglish : Lang::kJapanese;
    title = string_field(manifest, "title");
    return true;
}

}  // namespace kz::print
