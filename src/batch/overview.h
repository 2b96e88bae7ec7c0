// DIR/index.html: one row per second of every batch written into DIR.
#pragma once

#include <string>
#include <vector>

#include "batch/record.h"

namespace kz::batch {

// The type and the level of a switch in the words of kzgen's usage text.
std::string type_words(const std::string& sw);
std::string level_words(const std::string& sw);

// The page for these records, sorted by switch and second.  A second without
// a puzzle has a row that says so.
std::string overview_html(std::vector<PuzzleRecord> records);

// The records of every puzzle folder and every no-puzzle note in `dir`;
// a note for a second that also has a folder is left out.
std::vector<PuzzleRecord> collect_records(const std::string& dir);

// Rewrites dir/index.html from what is in `dir`, through a temporary and a
// rename.  False when it cannot be written.
bool write_overview(const std::string& dir);

}  // namespace kz::batch
