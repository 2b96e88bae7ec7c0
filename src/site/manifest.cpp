/*
 * Turns a site's manifest into JSON text and back, and on reading checks it against itself and
 * against the puzzle.json files beside it. read_site_manifest reads the file, passes its text to
 * parse_manifest, then compares each puzzle with its own file through recorded_puzzle.
 * parse_manifest reads the levels before the dates, because the puzzles of a date are matched to
 * the levels by position. It also tests the form of each value before the helpers that index
 * digits or parse a switch rely on it. Bad JSON comes back as a discarded value, not an exception,
 * and every refusal is told in one line of text.
 */
#include "site/manifest.h"

#include <set>

#include <nlohmann/json.hpp>

#include "batch/naming.h"
#include "core/title_text.h"
#include "generate/switch_reading.h"
#include "platform/dirs.h"

namespace kz::site {

using Json = nlohmann::ordered_json;

namespace {

// Must run before grade_rank, which takes any word other than singles and guess to begin with a
// digit.
bool grade_word(const std::string& g) {
    return g == "singles" || g == "1" || g == "2" || g == "3" || g == "4" || g == "guess";
}

// With low '0' blanks pass, as in clues; with '1' they do not, as in a solution. The length test
// lets later code index cells 0 to 80 without checking.
bool digits_only(const std::string& s, char low) {
    if (s.size() != 81) return false;
    for (const char ch : s) {
        if (ch < low || ch > '9') return false;
    }
    return true;
}

// The PuzzleSpec of a switch that names a puzzle (parse_switch), or nothing.
std::optional<PuzzleSpec> parsed_switch(const std::string& sw) {
    // The parser's message is dropped; callers need only know whether the switch was read.
    std::string error;
    return parse_switch(sw, error);
}

// A switch of the form kzgen reads, as far as the manifest needs it: the
// type (1 ordinary, 2 and 3 diagonal) and the level (1 easy to 6 guess).
bool switch_form(const std::string& sw) { return parsed_switch(sw).has_value(); }

// Grades in order: singles, 1-4, guess.
int grade_rank(const std::string& g) { return g == "singles" ? 0 : g == "guess" ? 5 : g[0] - '0'; }

// Whether a puzzle of switch `sw` can have grade `g`: its level or above,
// exactly singles for an easy switch and a guess for the guessing one.
bool grade_fits(const std::string& sw, const std::string& g) {
    // Dereferenced without a test, so sw must already have passed switch_form. parse_manifest sees
    // to that by requiring the switch to equal a checked level.
    const PuzzleSpec asked = *parsed_switch(sw);
    // A guessing switch is given 5, the rank grade_rank gives "guess", so that the two can be
    // compared.
    const int level = is_guess_type(asked.type) ? 5 : asked.level;
    const int rank = grade_rank(g);
    // Level 2, for example, takes the grades 2, 3, 4 and guess, ranks 2 to 5, and refuses singles
    // and 1; level 0 takes only singles.
    if (level == 0 || level == 5) return rank == level;
    return rank >= level;
}

// Every row, column and box of the 81 digits holds each digit once, and
// both long diagonals too when `diagonal`.
bool solution_grid(const std::string& s, bool diagonal) {
    // Each digit d sets bit d, and 0x3FE has just bits 1 to 9 set. Nine cells can fill all nine
    // bits only without a repeat: two 4s and no 7 leave 0x37E. The digits must have been checked
    // before, as the shift trusts them.
    const auto once = [&](auto cell) {
        int seen = 0;
        for (int i = 0; i < 9; ++i) seen |= 1 << (s[static_cast<std::size_t>(cell(i))] - '0');
        return seen == 0x3FE;
    };
    for (int u = 0; u < 9; ++u) {
        // The three lambdas give the cells of row u, column u and box u. In box 5, i = 4 is row 3
        // + 1, column 6 + 1, counted from 0, which is cell 43.
        if (!once([u](int i) { return u * 9 + i; }) || !once([u](int i) { return i * 9 + u; }) ||
            !once([u](int i) { return (u / 3 * 3 + i / 3) * 9 + u % 3 * 3 + i % 3; })) {
            return false;
        }
    }
    // One diagonal is cells 0, 10, 20 to 80, the other 8, 16, 24 to 72.
    return !diagonal || (once([](int i) { return i * 10; }) && once([](int i) { return i * 8 + 8; }));
}

// Reads one field of an object as a string; false when it is missing or not one.
bool string_field(const Json& object, const char* key, std::string& value) {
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
            // The second is written as time text, which parse_manifest reads back with
            // batch::parse_time.
            puzzles.push_back(Json{{"switch", p.sw},
                                   {"second", batch::time_text(p.second)},
                                   {"clues", p.clues},
                                   {"solution", p.solution},
                                   {"grade", p.grade}});
        }
        dates.push_back(Json{{"date", date_text(d.day)}, {"puzzles", std::move(puzzles)}});
    }
    const Json doc{{"format", 1}, {"title", m.title}, {"lang", m.lang}, {"levels", m.levels}, {"dates", std::move(dates)}};
    // Indents by one space per level and ends with a line feed. dump throws when a string is not
    // valid UTF-8, so the title has to be that by now.
    return doc.dump(1) + "\n";
}

bool parse_manifest(const std::string& text, Manifest& m, std::string& error) {
    // The last argument turns exceptions off, so broken text is seen by is_discarded.
    const Json doc = Json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        error = "not valid JSON";
        return false;
    }
    // contains comes before the index here and below, because indexing a const object with a key
    // it lacks is undefined in this library.
    if (!doc.is_object() || !doc.contains("format") || doc["format"] != 1) {
        error = "not a site manifest of format 1";
        return false;
    }
    // Clears what the caller's manifest held. From here on it is filled step by step, so after a
    // false return it may hold part of the file and must not be used.
    m = Manifest{};
    if (!string_field(doc, "title", m.title) || !string_field(doc, "lang", m.lang) || (m.lang != "ja" && m.lang != "en")) {
        error = "\"title\" and \"lang\" (ja or en) are missing or wrong";
        return false;
    }
    if (const std::string fault = title_error("the title", m.title); !fault.empty()) {
        error = fault;
        return false;
    }
    // An empty list is refused too: a site has at least one level.
    if (!doc.contains("levels") || !doc["levels"].is_array() || doc["levels"].empty()) {
        error = "\"levels\" is not a list of switches";
        return false;
    }
    for (const Json& level : doc["levels"]) {
        if (!level.is_string() || !switch_form(level.get<std::string>())) {
            error = "\"levels\" is not a list of switches";
            return false;
        }
        m.levels.push_back(level.get<std::string>());
    }
    if (!doc.contains("dates") || !doc["dates"].is_array()) {
        error = "\"dates\" is not a list";
        return false;
    }
    // One set of solutions covers the whole site, while seconds are kept per level: two levels may
    // share a second, but two dates of one level may not. The vector is sized here because the
    // levels are now all read.
    std::set<std::string> solutions;
    std::vector<std::set<int>> seconds(m.levels.size());
    for (const Json& entry : doc["dates"]) {
        ManifestDate d;
        std::string date;
        if (!entry.is_object() || !string_field(entry, "date", date) || !parse_date(date, d.day)) {
            error = "a date entry has no date YYYY-MM-DD";
            return false;
        }
        // Equal dates are refused as well as earlier ones, so each day occurs once.
        if (!m.dates.empty() && d.day <= m.dates.back().day) {
            error = "date " + date + " is not after the date before it";
            return false;
        }
        // The equal sizes make index k below valid for both the puzzles and the levels.
        if (!entry.contains("puzzles") || !entry["puzzles"].is_array() || entry["puzzles"].size() != m.levels.size()) {
            error = "date " + date + " does not have one puzzle per level";
            return false;
        }
        for (std::size_t k = 0; k < m.levels.size(); ++k) {
            const Json& pj = entry["puzzles"][k];
            ManifestPuzzle p;
            std::string second;
            // These tests run from left to right and guard what follows: p.sw equals a level that
            // parsed, so parsed_switch below holds a value, and the solution has 81 digits from 1
            // to 9 before solution_grid shifts by them.
            if (!pj.is_object() || !string_field(pj, "switch", p.sw) || p.sw != m.levels[k] ||
                !string_field(pj, "second", second) || !batch::parse_time(second.c_str(), p.second) ||
                !string_field(pj, "clues", p.clues) || !digits_only(p.clues, '0') ||
                !string_field(pj, "solution", p.solution) || !digits_only(p.solution, '1') ||
                !string_field(pj, "grade", p.grade) || !grade_word(p.grade)) {
                error = "date " + date + ": puzzle " + std::to_string(k + 1) +
                        " lacks a switch of its level, a second HH:MM:SS, 81-digit clues and solution, or a grade";
                return false;
            }
            const std::string where = "date " + date + ": " + p.sw + ": ";
            const bool diagonal = is_diagonal(parsed_switch(p.sw)->type);
            if (!solution_grid(p.solution, diagonal)) {
                error = where + "the solution is not a solution grid" + (diagonal ? " with both diagonals" : "");
                return false;
            }
            for (int c = 0; c < 81; ++c) {
                // A blank agrees with anything; a given digit must be the one in the same cell of
                // the solution.
                if (p.clues[c] != '0' && p.clues[c] != p.solution[c]) {
                    error = where + "the clues do not match its solution";
                    return false;
                }
            }
            if (!grade_fits(p.sw, p.grade)) {
                error = where + "the grade " + p.grade + " is not one of its switch's level";
                return false;
            }
            // insert returns false in its second member when the value was there already, so one
            // call both tests and records it.
            if (!seconds[k].insert(p.second).second) {
                error = where + "the second " + second + " is another date's too";
                return false;
            }
            // Grids are compared as text, cell by cell; a turned or relabelled copy of a grid
            // counts as a different one.
            if (!solutions.insert(p.solution).second) {
                error = where + "the solution grid is another puzzle's too";
                return false;
            }
            // Moved only after the last check, since the checks and their messages still read p.
            d.puzzles.push_back(std::move(p));
        }
        m.dates.push_back(std::move(d));
    }
    return true;
}

Recorded recorded_puzzle(const std::string& dir, DayNumber day, const ManifestPuzzle& p, std::string& differs) {
    const std::string path = dir + "/" + date_text(day) + "/" + batch::switch_stem(p.sw) + "/puzzle.json";
    std::string text;
    // The kind is tested first, so that anything but a regular file counts as unreadable without
    // being opened.
    if (platform::path_kind(path.c_str()) != platform::kPathFile || !platform::read_file(path.c_str(), text)) {
        return Recorded::kUnreadable;
    }
    const Json doc = Json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return Recorded::kUnreadable;
    const std::pair<const char*, std::string> fields[] = {{"date", date_text(day)},    {"switch", p.sw},
                                                          {"second", batch::time_text(p.second)},
                                                          {"clues", p.clues},        {"solution", p.solution},
                                                          {"grade", p.grade}};
    // The fields are compared in this order and the first trouble decides. A wrong second is
    // reported as differing even if the grade is missing, but a missing second gives kUnreadable
    // even if the grade is wrong.
    for (const auto& [key, want] : fields) {
        std::string have;
        if (!string_field(doc, key, have)) return Recorded::kUnreadable;
        if (have != want) {
            differs = std::string(key) + " " + want + " in the manifest, " + have + " in " + date_text(day) + "/" +
                      batch::switch_stem(p.sw) + "/puzzle.json";
            return Recorded::kDiffers;
        }
    }
    return Recorded::kAgrees;
}

bool read_site_manifest(const std::string& dir, Manifest& m, bool& exists, std::string& error) {
    const std::string path = dir + "/" + kManifestName;
    const platform::PathKind kind = platform::path_kind(path.c_str());
    exists = kind != platform::kPathMissing;
    // No manifest is not an error: the result is true, m is left untouched, and callers have to
    // look at exists.
    if (!exists) return true;
    // Only a regular file (or a link to one) is read; the read does not wait
    // for a writer, so a named pipe is refused at once.
    std::string text;
    if (!platform::read_file(path.c_str(), text)) {
        error = kind == platform::kPathFile ? "it cannot be read" : "it is not a regular file";
        return false;
    }
    if (!parse_manifest(text, m, error)) return false;
    for (const ManifestDate& d : m.dates) {
        for (const ManifestPuzzle& p : d.puzzles) {
            std::string differs;
            // Only a contradiction refuses the site. A puzzle.json that is missing or damaged
            // gives kUnreadable and is let through, so a manifest can still be read when date
            // folders are gone.
            if (recorded_puzzle(dir, d.day, p, differs) == Recorded::kDiffers) {
                error = "date " + date_text(d.day) + ": " + p.sw + ": " + differs;
                return false;
            }
        }
    }
    return true;
}

}  // namespace kz::site
