// DIR/index.html: one row per second of every batch written into DIR, in a
// table per switch; for a large batch an index of pages of ten minutes each.
#pragma once

#include <string>
#include <vector>

#include "batch/record.h"

namespace kz::batch {

// The type and the level of a switch in the words of kzgen's usage text.
std::string type_words(const std::string& sw);
std::string level_words(const std::string& sw);

// Up to this many rows the overview is the one page index.html; beyond,
// index.html lists pages of one switch and ten minutes each, which hold at
// most as many rows (a browser lays out a table of a few thousand rows in
// seconds, of six hundred in a fraction of one).
inline constexpr int kPageSeconds = 600;
inline constexpr std::size_t kRowsOnOnePage = kPageSeconds;

// "index-<stem>-HHMM.html", the page of a switch's seconds in the ten
// minutes from HH:MM; and whether a name is one of those (with any stem).
std::string part_page_name(const std::string& sw, int first_second);
bool is_part_page_name(const std::string& name);

struct OverviewPage {
    std::string name;  // in DIR: index.html first, then the part pages
    std::string html;
};

// The pages for these records, sorted by switch and second.  A second
// without a puzzle has a row that says so; a puzzle with the same clues and
// solution as one in an earlier row says which second it repeats.
std::vector<OverviewPage> overview_pages(std::vector<PuzzleRecord> records);

// The records of every puzzle folder and every no-puzzle note in `dir`;
// a note for a second that also has a folder is left out.
std::vector<PuzzleRecord> collect_records(const std::string& dir);

// Rewrites the overview pages in `dir` from what is in it, each through a
// temporary and a rename, and removes part pages it no longer has.  False
// when a page cannot be written.
bool write_overview(const std::string& dir);

}  // namespace kz::batch
