// DIR/site.json: what a site holds, date by date and level by level.
//
//     { "format": 1, "title": "...", "lang": "ja",
//       "levels": ["/11", "/13", "/15"],
//       "dates": [ { "date": "2027-01-01",
//                    "puzzles": [ { "switch": "/11", "second": "00:00:07",
//                                   "clues": "...", "solution": "...", "grade": "singles" } ] } ] }
//
// Dates ascend; each date has one puzzle per level, in the order of "levels".
#pragma once

#include <string>
#include <vector>

#include "site/dates.h"

namespace kz::site {

struct ManifestPuzzle {
    std::string sw;
    int second = 0;
    std::string clues;     // 81 characters, '0' for a blank
    std::string solution;  // 81 digits
    std::string grade;     // singles, 1-4 or guess
};

struct ManifestDate {
    DayNumber day = 0;
    std::vector<ManifestPuzzle> puzzles;
};

struct Manifest {
    std::string title;
    std::string lang = "ja";
    std::vector<std::string> levels;
    std::vector<ManifestDate> dates;
};

inline constexpr const char* kManifestName = "site.json";

std::string manifest_text(const Manifest& manifest);
// False with one line in `error` (what is wrong, and where) unless the text
// is a whole manifest of this form.
bool parse_manifest(const std::string& text, Manifest& manifest, std::string& error);

}  // namespace kz::site
