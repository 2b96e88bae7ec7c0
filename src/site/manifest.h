// DIR/site.json: what a site holds, date by date and level by level.
//
//     { "format": 1, "title": "...", "lang": "ja",
//       "levels": ["/11", "/13", "/15"],
//       "dates": [ { "date": "2027-01-01",
//                    "puzzles": [ { "switch": "/11", "second": "00:00:07",
//                                   "clues": "...", "solution": "...", "grade": "singles" } ] } ] }
//
// Dates ascend; each date has one puzzle per level, in the order of "levels".
// What holds for every manifest kzsite writes is checked when one is read,
// by kzsite and by kzprint alike: the title is one (core/title_text.h);
// each solution is a complete grid of its switch's kind (both long
// diagonals too for a diagonal switch) that the clues agree with; no two
// puzzles share a solution grid and no two of a level a second, as each
// level walks its own seconds and a date takes a grid the site does not
// hold; the grade is the switch's level or above it (exactly singles for
// an easy switch, a guess for the guessing one), as kzgen accepts a puzzle
// only when it needs its level.  A date folder on the disk also holds the
// puzzle.json of each puzzle, which must name the same switch, second,
// clues, solution and grade: that is what a changed second or grade is
// caught by without making the puzzle again.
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

// Reads DIR/site.json into `manifest` when there is one (`exists` says
// whether there is), and checks it against the puzzle.json of the date
// folders there.  False with what is wrong in `error` when it is there but
// is not a regular file, cannot be read or is no manifest this holds for.
bool read_site_manifest(const std::string& dir, Manifest& manifest, bool& exists, std::string& error);

// What the puzzle.json of a date's puzzle in DIR says of it beside the
// manifest: the same puzzle, another (`differs` then names the first field
// that differs, with both values), or nothing readable (a missing or
// damaged file).
enum class Recorded { kAgrees, kDiffers, kUnreadable };
Recorded recorded_puzzle(const std::string& dir, DayNumber day, const ManifestPuzzle& puzzle, std::string& differs);

}  // namespace kz::site
