// The pages and files of a site other than kzgen's own three: the play page
// and puzzle.json of each puzzle, the visitor's today, the archive and the
// two feeds.  Every page is UTF-8 with its charset declared and carries its
// style and script inline.
#pragma once

#include <string>

#include "site/manifest.h"
#include "site/site_puzzle.h"

namespace kz::site {

// The level of a switch in the page's language ("難問２", "hard 2"), with
// the diagonal kinds named first.
std::string level_name(const std::string& sw, const std::string& lang);

// DIR/<date>/<stem>/index.html and puzzle.json.
std::string play_page(const Manifest& site, DayNumber day, const SitePuzzle& puzzle);
std::string puzzle_json(DayNumber day, const SitePuzzle& puzzle);

std::string today_page(const Manifest& site);
std::string archive_page(const Manifest& site);
std::string json_feed(const Manifest& site);
std::string atom_feed(const Manifest& site);

// The path of a puzzle's play page from the site's folder.
std::string play_page_path(DayNumber day, const std::string& sw);

}  // namespace kz::site
