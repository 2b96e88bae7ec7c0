/*
 * Writes a site's manifest as JSON and reads it back under strict rules. Reading goes from the
 * outside in: format, title and language, levels, then dates, whose puzzles are matched to the
 * levels by position, so the levels have to be read first. The first fault found ends the reading
 * with a message, and the manifest passed in may then be partly filled.
 */
#include "site/manifest.h"

#include <nlohmann/json.hpp>

#include "batch/naming.h"

namespace kz::site {

using Json = nlohmann::ordered_json;

namespace {

// The grade stays a word here; these six are the ones accepted on reading.
bool grade_word(const std::string& g) {
    return g == "singles" || g == "1" || g == "2" || g == "3" || g == "4" || g == "guess";
}

// `low` is '0' for clues, which may have blanks, and '1' for solutions.
bool digits_only(const std::string& s, char low) {
    if (s.size() != 81) return false;
    for (const char ch : s) {
        if (ch < low || ch > '9') return false;
    }
    return true;
}

// Reads one field of an object as a string; false when it is missing or not one.
bool string_field(const Json& object, const char* key, std::string& value) {
    // For a value that is not an object, find returns end(), so the result is plain false.
    const auto it = object.find(key);
    if (it == object.end() || !it->is_string()) return false;
    value = it->get<std::string>();
    return true;
}

}  // namespace

std::string manifest_text(const Manifest& m) {
    Json dates = Json::array();
    for (const ManifestDate& d : m.dates) {
        Json puzzles = Json::array();
        for (const ManifestPuzzle& p : d.puzzles) {
            // A braced list of pairs that start with a string becomes a JSON object, and the
            // ordered type keeps the keys in the order written here.
            puzzles.push_back(Json{{"switch", p.sw},
                                   {"second", batch::time_text(p.second)},
                                   {"clues", p.clues},
                                   {"solution", p.solution},
                                   {"grade", p.grade}});
        }
        dates.push_back(Json{{"date", date_text(d.day)}, {"puzzles", std::move(puzzles)}});
    }
    const Json doc{{"format", 1}, {"title", m.title}, {"lang", m.lang}, {"levels", m.levels}, {"dates", std::move(dates)}};
    // The argument 1 breaks the text into lines indented by one space per level.
    return doc.dump(1) + "\n";
}

bool parse_manifest(const std::string& text, Manifest& m, std::string& error) {
    const Json doc = Json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        error = "not valid JSON";
        return false;
    }
    if (!doc.is_object() || !doc.contains("format") || doc["format"] != 1) {
        error = "not a site manifest of format 1";
        return false;
    }
    // Clearing comes after the format check, so text that is not a manifest of format 1 leaves the
    // caller's value as it was.
    m = Manifest{};
    if (!string_field(doc, "title", m.title) || !string_field(doc, "lang", m.lang) || (m.lang != "ja" && m.lang != "en")) {
        error = "\"title\" and \"lang\" (ja or en) are missing or wrong";
        return false;
    }
    // At least one level is required, while an empty list of dates passes.
    if (!doc.contains("levels") || !doc["levels"].is_array() || doc["levels"].empty()) {
        error = "\"levels\" is not a list of switches";
        return false;
    }
    for (const Json& level : doc["levels"]) {
        // A switch is tested for its slash and at least one more character, not for naming a known
        // puzzle type.
        if (!level.is_string() || level.get<std::string>().size() < 2 || level.get<std::string>()[0] != '/') {
            error = "\"levels\" is not a list of switches";
            return false;
        }
        m.levels.push_back(level.get<std::string>());
    }
    if (!doc.contains("dates") || !doc["dates"].is_array()) {
        error = "\"dates\" is not a list";
        return false;
    }
    for (const Json& entry : doc["dates"]) {
        ManifestDate d;
        std::string date;
        if (!entry.is_object() || !string_field(entry, "date", date) || !parse_date(date, d.day)) {
            error = "a date entry has no date YYYY-MM-DD";
            return false;
        }
        // Dates must strictly ascend, so a repeated date is refused as well. The first one has
        // nothing to be compared with.
        if (!m.dates.empty() && d.day <= m.dates.back().day) {
            error = "date " + date + " is not after the date before it";
            return false;
        }
        // Equal sizes let the loop below index both lists with the same k.
        if (!entry.contains("puzzles") || !entry["puzzles"].is_array() || entry["puzzles"].size() != m.levels.size()) {
            error = "date " + date + " does not have one puzzle per level";
            return false;
        }
        for (std::size_t k = 0; k < m.levels.size(); ++k) {
            const Json& pj = entry["puzzles"][k];
            ManifestPuzzle p;
            std::string second;
            // The tests run left to right, and each value is checked right after it is read. The
            // switch must equal the level at the same position, so the right puzzles in another
            // order are refused.
            if (!pj.is_object() || !string_field(pj, "switch", p.sw) || p.sw != m.levels[k] ||
                !string_field(pj, "second", second) || !batch::parse_time(second.c_str(), p.second) ||
                !string_field(pj, "clues", p.clues) || !digits_only(p.clues, '0') ||
                !string_field(pj, "solution", p.solution) || !digits_only(p.solution, '1') ||
                !string_field(pj, "grade", p.grade) || !grade_word(p.grade)) {
                error = "date " + date + ": puzzle " + std::to_string(k + 1) +
                        " lacks a switch of its level, a second HH:MM:SS, 81-digit clues and solution, or a grade";
                return false;
            }
            for (int c = 0; c < 81; ++c) {
                // Blanks match anything; a given digit has to stand in the same place of the
                // solution. Whether the solution itself obeys the sudoku rules is not tested.
                if (p.clues[c] != '0' && p.clues[c] != p.solution[c]) {
                    error = "date " + date + ": the clues of " + p.sw + " do not match its solution";
                    return false;
                }
            }
            d.puzzles.push_back(std::move(p));
        }
        m.dates.push_back(std::move(d));
    }
    return true;
}

}  // namespace kz::site
