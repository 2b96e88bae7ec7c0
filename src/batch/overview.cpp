// The overview pages.  They are UTF-8 and say so, unlike the puzzle pages,
// which are CP932 without a declared charset; the links open those as they
// are.  Each switch gets a heading with its type and level and a table of
// its seconds, which scrolls sideways inside itself on a narrow screen
// while its time column stays in view.  A large batch is split into pages
// of one switch and ten minutes, so that no page is too long for a browser
// to open at once, with an index of them by hour.
#include "batch/overview.h"

#include <algorithm>
#include <set>
#include <unordered_map>
#include <utility>

#include "batch/naming.h"
#include "output/html_text.h"
#include "platform/dirs.h"

namespace kz::batch {

namespace {

// The words after "1:", "2:", ... in the usage text's lines for the first
// and the second switch character.
constexpr const char* kTypeWords[] = {"普通の問題", "斜めにも１～９が揃う問題",
                                      "２と同じ（時間がかかるが出来る確率は高い）"};
// Indexed by the level digit less one, so the order must follow the digits 1 to 6.
constexpr const char* kLevelWords[] = {
    "普通の問題",
    "難問１（やや難問だが理詰めで解ける）",
    "難問２（難問だが理詰めで解ける）",
    "難問３_１（超難問だが理詰めで解ける）",
    "難問３_２（超難問だが理詰めで解ける）",
    "難問４（山勘が必要）",
};

// One head per hint column, in the order of PuzzleRecord's hints. The colspan of 6 in kTableHead
// and of 7 in row are written out for this count and must change with it.
constexpr const char* kHintHeads[kHintColumns] = {"シングル", "レベル1", "レベル2", "レベル3", "レベル4", "山勘"};

// The sticky time cells inherit their row's background, so every body row sets an opaque one;
// without it the cells scrolling beneath would show through the times.
constexpr const char* kStyle =
    "<style>\n"
    "html { -webkit-text-size-adjust: 100%; text-size-adjust: 100%; }\n"
    "body { font-family: sans-serif; margin: 1.5em; color: #222; background: #fff; }\n"
    "h1 { font-size: 1.4em; }\n"
    "h2 { font-size: 1.1em; margin: 1.4em 0 0.5em; }\n"
    ".scroll { overflow-x: auto; max-width: 100%; }\n"
    "table { border-collapse: collapse; }\n"
    "th, td { border: 1px solid #b8c0cc; padding: 0.3em 0.6em; white-space: nowrap; }\n"
    "th { background: #e6edf6; font-weight: normal; }\n"
    "td.n { text-align: right; font-variant-numeric: tabular-nums; }\n"
    "tbody tr { background: #fff; }\n"
    "tbody tr:nth-child(even) { background: #f5f7fa; }\n"
    ".t { position: sticky; left: 0; background: inherit; }\n"
    "th.t { background: #e6edf6; }\n"
    "tr.none td { color: #888; }\n"
    "a { color: #1a4d99; }\n"
    "@media (max-width: 40em) {\n"
    "body { margin: 0.6em; }\n"
    "th, td { padding: 0.25em 0.35em; }\n"
    "}\n"
    "</style>\n";

// The head of a page up to and including its h1.
std::string page_head(const std::string& title) {
    // The title goes in as it is, twice, so callers escape what they put into it.
    return "<!DOCTYPE html>\n"
           "<html lang=\"ja\">\n"
           "<head>\n"
           "<meta charset=\"utf-8\">\n"
           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
           "<title>" + title + "</title>\n" + kStyle +
           "</head>\n"
           "<body>\n"
           "<h1>" + title + "</h1>\n";
}

constexpr const char* kPageFoot = "</body>\n</html>\n";

std::string number_cell(int n) { return "<td class=\"n\">" + std::to_string(n) + "</td>"; }

// Brings the rows of a switch together in order of time. The grouping in tables, part_index and
// overview_pages compares neighbours only and depends on it.
bool earlier(const PuzzleRecord& a, const PuzzleRecord& b) {
    return a.sw != b.sw ? a.sw < b.sw : a.second < b.second;
}

// The heading of a switch's table: the switch, its type and its level.
std::string switch_heading(const std::string& sw) {
    return "<h2>" + html_escaped(sw) + " " + type_words(sw) + "・" + level_words(sw) + "</h2>\n";
}

// Twelve columns: time, two links, clue count, six hints, attempts and remark. All but the hint
// heads span both header rows, so table_head fills the second row with those six alone.
constexpr const char* kTableHead =
    "<div class=\"scroll\">\n"
    "<table>\n"
    "<thead>\n"
    "<tr><th rowspan=\"2\" class=\"t\">時刻</th><th rowspan=\"2\" colspan=\"2\">ページ</th><th rowspan=\"2\">数字数</th>"
    "<th colspan=\"6\">ヒント</th><th rowspan=\"2\">試行回数</th><th rowspan=\"2\">備考</th></tr>\n";

std::string table_head() {
    std::string html = kTableHead;
    html += "<tr>";
    for (const char* head : kHintHeads) html += std::string("<th>") + head + "</th>";
    return html + "</tr>\n</thead>\n<tbody>\n";
}

constexpr const char* kTableFoot = "</tbody>\n</table>\n</div>\n";

// The rows, sorted, with for each the index of the earlier row whose puzzle
// it repeats (-1 for none).
struct Rows {
    // The two vectors run in parallel: repeats[i] belongs to records[i] and is an index into
    // records.
    std::vector<PuzzleRecord> records;
    std::vector<int> repeats;
    int made = 0, none = 0, repeated = 0;
};

Rows sorted_rows(std::vector<PuzzleRecord> records) {
    Rows rows;
    // Sorting comes first because the indices kept below refer to the sorted order, and because
    // the first row met with a puzzle must be the earliest one.
    std::sort(records.begin(), records.end(), earlier);
    rows.records = std::move(records);
    rows.repeats.assign(rows.records.size(), -1);
    std::unordered_map<std::string, int> first;
    for (std::size_t i = 0; i < rows.records.size(); ++i) {
        const PuzzleRecord& r = rows.records[i];
        if (!r.made) {
            ++rows.none;
            continue;
        }
        ++rows.made;
        // A record without its grids cannot be compared. It counts as made, but two such rows must
        // not pass for repeats of each other.
        if (r.puzzle_grid.empty() || r.solution_grid.empty()) continue;
        // emplace leaves an existing entry alone, so later repeats all point to the first row and
        // not to one another: if rows 0, 3 and 5 hold the same puzzle, repeats[3] and repeats[5]
        // are both 0 and repeated is 2.
        const auto [at, added] = first.emplace(r.puzzle_grid + r.solution_grid, static_cast<int>(i));
        if (!added) {
            rows.repeats[i] = at->second;
            ++rows.repeated;
        }
    }
    return rows;
}

// The count of puzzles is given even when it is 0; the other two appear only when there is
// something to tell.
std::string summary(int made, int none, int repeated) {
    std::string html = "<p>" + std::to_string(made) + " 問";
    if (none > 0) html += "、問題の出来なかった秒 " + std::to_string(none);
    if (repeated > 0) html += "、前の秒と同じ問題 " + std::to_string(repeated);
    return html + "</p>\n";
}

std::string row(const Rows& rows, std::size_t i) {
    const PuzzleRecord& r = rows.records[i];
    std::string html = r.made ? "<tr class=\"puzzle\">" : "<tr class=\"none\">";
    html += "<td class=\"t\">" + time_text(r.second) + "</td>";
    // The cell of 7 covers the clue count and the six hints, which keeps the attempts in their own
    // column.
    if (!r.made) return html + "<td></td><td></td><td colspan=\"7\">出来ませんでした</td>" + number_cell(r.attempts) + "<td></td></tr>\n";
    // The links first, so that a phone shows them beside the time.
    const std::string folder = html_escaped(folder_name(r.sw, r.second));
    html += "<td><a href=\"" + folder + "/kz.htm\">問題</a></td>";
    html += "<td><a href=\"" + folder + "/kz_k.htm\">解答</a></td>";
    html += number_cell(r.clues);
    for (int k = 0; k < kHintColumns; ++k) html += number_cell(r.hints[k]);
    html += number_cell(r.attempts);
    if (rows.repeats[i] < 0) return html + "<td></td></tr>\n";
    // The earlier row is one with a puzzle, since sorted_rows enters no others in its map, so its
    // folder name can be linked. The label names the switch only where it differs from this row's.
    const PuzzleRecord& first = rows.records[static_cast<std::size_t>(rows.repeats[i])];
    const std::string label = (first.sw == r.sw ? "" : html_escaped(first.sw) + " ") + time_text(first.second);
    return html + "<td class=\"repeat\"><a href=\"" + html_escaped(folder_name(first.sw, first.second)) + "/kz.htm\">" + label +
           "</a> と同じ問題</td></tr>\n";
}

// The tables of rows [begin, end), one per switch.
std::string tables(const Rows& rows, std::size_t begin, std::size_t end) {
    std::string html;
    for (std::size_t i = begin; i < end; ++i) {
        // The test for begin comes first: it keeps i - 1 inside the range, and it gives a page
        // that starts in the middle of a switch its own heading and table head.
        if (i == begin || rows.records[i].sw != rows.records[i - 1].sw) {
            if (i != begin) html += kTableFoot;
            html += switch_heading(rows.records[i].sw) + table_head();
        }
        html += row(rows, i);
    }
    // Closes the last table; an empty range opened none and gives an empty string.
    if (begin < end) html += kTableFoot;
    return html;
}

// The rows of one switch and ten minutes: [begin, end) of the sorted rows.
struct Part {
    // A part is never empty: overview_pages opens one only for a row it then puts in. The counts
    // are those of its own rows, for the summary of its page and the sums per hour.
    std::size_t begin, end;
    int made = 0, none = 0, repeated = 0;
};

// Integer division rounds down to the start of the ten minutes: 33005 / 600 is 55, which gives
// 33000, or 09:10:00.
int part_start(int second) { return second / kPageSeconds * kPageSeconds; }

// "09:00–09:09", the minutes a part page covers.
std::string part_label(int first_second) {
    // The last second the page covers, cut to its minute: 33000 leads to 33599, 09:19:59, and so
    // to 09:19.
    const int last = first_second + kPageSeconds - 1;
    return time_text(first_second).substr(0, 5) + "–" + time_text(last).substr(0, 5);
}

// Any row of a part will do as r, since its second is rounded down to the one in the page's name.
// The text is put in as it is and must be escaped already.
std::string part_link(const PuzzleRecord& r, const std::string& text) {
    return "<a href=\"" + html_escaped(part_page_name(r.sw, part_start(r.second))) + "\">" + text + "</a>";
}

// The neighbours are those in sorted order, so a link can lead from the last page of one switch to
// the first of the next, which is why each link names its switch. Minutes without records have no
// page and are passed over.
std::string part_page(const Rows& rows, const std::vector<Part>& parts, std::size_t p) {
    const PuzzleRecord& r = rows.records[parts[p].begin];
    std::string html = page_head("問題一覧 " + html_escaped(r.sw) + " " + part_label(part_start(r.second)));
    html += "<p><a href=\"" + std::string(kOverviewName) + "\">問題一覧</a>";
    if (p > 0) {
        const PuzzleRecord& prev = rows.records[parts[p - 1].begin];
        html += "　" + part_link(prev, "← " + html_escaped(prev.sw) + " " + part_label(part_start(prev.second)));
    }
    if (p + 1 < parts.size()) {
        const PuzzleRecord& next = rows.records[parts[p + 1].begin];
        html += "　" + part_link(next, html_escaped(next.sw) + " " + part_label(part_start(next.second)) + " →");
    }
    html += "</p>\n" + summary(parts[p].made, parts[p].none, parts[p].repeated);
    return html + tables(rows, parts[p].begin, parts[p].end) + kPageFoot;
}

// The index of the part pages: per switch a table with a row per hour, its
// counts and the links to its pages.
std::string part_index(const Rows& rows, const std::vector<Part>& parts) {
    std::string html = page_head("問題一覧") + summary(rows.made, rows.none, rows.repeated);
    // The step is missing here because the inner loop moves p on. It takes at least the part r
    // came from, which matches its own switch and hour, so the outer loop ends.
    for (std::size_t p = 0; p < parts.size();) {
        const PuzzleRecord& r = rows.records[parts[p].begin];
        // At this point p is the first part of an hour, so the part before it tells whether a new
        // switch begins and the previous table has to be closed.
        if (p == 0 || rows.records[parts[p - 1].begin].sw != r.sw) {
            if (p > 0) html += kTableFoot;
            html += switch_heading(r.sw) +
                    "<div class=\"scroll\">\n<table>\n<thead>\n<tr><th class=\"t\">時</th><th>ページ</th><th>問題</th>"
                    "<th>出来なかった秒</th><th>前の秒と同じ問題</th></tr>\n</thead>\n<tbody>\n";
        }
        // 600 divides 3600, so no part reaches across an hour and its first row's hour holds for
        // all of it. A row thus gathers at most six pages.
        const int hour = r.second / 3600;
        int made = 0, none = 0, repeated = 0;
        std::string links;
        for (; p < parts.size(); ++p) {
            const PuzzleRecord& q = rows.records[parts[p].begin];
            if (q.sw != r.sw || q.second / 3600 != hour) break;
            made += parts[p].made;
            none += parts[p].none;
            repeated += parts[p].repeated;
            if (!links.empty()) links += ' ';
            links += part_link(q, time_text(part_start(q.second)).substr(0, 5));
        }
        html += "<tr class=\"hour\"><td class=\"t\">" + time_text(hour * 3600).substr(0, 2) + "時</td><td class=\"links\">" + links +
                "</td>" + number_cell(made) + number_cell(none) + number_cell(repeated) + "</tr>\n";
    }
    if (!parts.empty()) html += kTableFoot;
    return html + kPageFoot;
}

}  // namespace

std::string type_words(const std::string& sw) {
    // A switch without a slash counts as type 1. A bare slash does too, but a character outside 1
    // to 3 gives an empty text.
    const char kind = sw.size() > 1 && sw[0] == '/' ? sw[1] : '1';
    return kind >= '1' && kind <= '3' ? kTypeWords[kind - '1'] : "";
}

std::string level_words(const std::string& sw) {
    // /15 reads its 5 and gives kLevelWords[4]; /1 has no level character and gives an empty text;
    // a switch without a slash counts as level 1. For an empty string sw[0] is the terminating
    // null, so it takes the last of these ways.
    const char level = sw.size() > 2 && sw[0] == '/' ? sw[2] : sw[0] == '/' ? '\0' : '1';
    return level >= '1' && level <= '6' ? kLevelWords[level - '1'] : "";
}

std::string part_page_name(const std::string& sw, int first_second) {
    // The hours and minutes are copied from HH:MM:SS around the colon: /15 at 33000 gives
    // index-15-0910.html.
    const std::string time = time_text(first_second);
    std::string name = "index-" + switch_stem(sw) + "-";
    name.append(time, 0, 2).append(time, 3, 2).append(".html");
    return name;
}

bool is_part_page_name(const std::string& name) {
    // "index-" STEM "-" HHMM ".html" with a stem of at least one character.
    const std::size_t n = name.size();
    // 17 is 6 for "index-", 1 for the shortest stem, 1 for the hyphen, 4 for HHMM and 5 for
    // ".html". The length is tested first, as n - 10 would wrap around on a shorter name. The
    // hyphen is looked up from the end because a stem may hold hyphens itself.
    if (n < 17 || name.compare(0, 6, "index-") != 0 || name[n - 10] != '-' || name.compare(n - 5, 5, ".html") != 0) {
        return false;
    }
    int second = 0;
    // Put back into the form of a time, so that parse_time refuses digits that are none, such as
    // 2460.
    return parse_time((name.substr(n - 9, 2) + ":" + name.substr(n - 7, 2) + ":00").c_str(), second);
}

// Up to 600 records make one page with all the tables; from 601 on they are cut into parts, and
// index.html holds only the links to them. Repeats are found before the cut, so a row can refer to
// one on another page.
std::vector<OverviewPage> overview_pages(std::vector<PuzzleRecord> records) {
    const Rows rows = sorted_rows(std::move(records));
    std::vector<OverviewPage> pages;
    if (rows.records.size() <= kRowsOnOnePage) {
        pages.push_back({kOverviewName, page_head("問題一覧") + summary(rows.made, rows.none, rows.repeated) +
                                            tables(rows, 0, rows.records.size()) + kPageFoot});
        return pages;
    }
    std::vector<Part> parts;
    for (std::size_t i = 0; i < rows.records.size(); ++i) {
        const PuzzleRecord& r = rows.records[i];
        // A new part begins where the switch or the ten minutes change. The first row always opens
        // one, so parts.back() below has something to return.
        if (i == 0 || r.sw != rows.records[i - 1].sw || part_start(r.second) != part_start(rows.records[i - 1].second)) {
            parts.push_back({i, i});
        }
        Part& part = parts.back();
        part.end = i + 1;
        part.made += r.made ? 1 : 0;
        part.none += r.made ? 0 : 1;
        part.repeated += rows.repeats[i] >= 0 ? 1 : 0;
    }
    // The index must stay the first element: write_overview goes through the pages backwards to
    // write it last.
    pages.push_back({kOverviewName, part_index(rows, parts)});
    for (std::size_t p = 0; p < parts.size(); ++p) {
        const PuzzleRecord& r = rows.records[parts[p].begin];
        pages.push_back({part_page_name(r.sw, part_start(r.second)), part_page(rows, parts, p)});
    }
    return pages;
}

// A record counts only if the name it leads to is the name it was found under, so a folder copied
// or renamed by hand does not add a second row for the same second. A directory that cannot be
// listed gives no records, just as an empty one does.
std::vector<PuzzleRecord> collect_records(const std::string& dir) {
    std::vector<std::string> names;
    std::vector<PuzzleRecord> folders, notes;
    if (!platform::list_directory(dir.c_str(), names)) return folders;
    for (const std::string& name : names) {
        // Names with a leading dot include the unfinished work under kTemporaryPrefix, which must
        // not be listed.
        if (name.empty() || name[0] == '.') continue;
        const std::string path = dir + "/" + name;
        const platform::PathKind kind = platform::path_kind(path.c_str());
        std::string text;
        PuzzleRecord r;
        if (kind == platform::kPathDirectory) {
            if (platform::read_file((path + "/" + kRecordName).c_str(), text) && parse_record(text, r) && r.made &&
                folder_name(r.sw, r.second) == name) {
                folders.push_back(r);
            }
        } else if (kind == platform::kPathFile && name.size() > 9 && name.compare(name.size() - 9, 9, ".nopuzzle") == 0) {
            // The kind of record must fit its place as well: a note that claims a puzzle is passed
            // over, like a folder whose record has none.
            if (platform::read_file(path.c_str(), text) && parse_record(text, r) && !r.made &&
                no_puzzle_name(r.sw, r.second) == name) {
                notes.push_back(r);
            }
        }
    }
    // Filled before any note is added, so it holds the seconds of real folders only. The notes
    // then join the same vector at its end, in no order that matters, since overview_pages sorts.
    std::set<std::pair<std::string, int>> with_folder;
    for (const PuzzleRecord& f : folders) with_folder.emplace(f.sw, f.second);
    for (const PuzzleRecord& note : notes) {
        if (with_folder.count({note.sw, note.second}) == 0) folders.push_back(note);
    }
    return folders;
}

bool write_overview(const std::string& dir) {
    const std::vector<OverviewPage> pages = overview_pages(collect_records(dir));
    std::set<std::string> written;
    // The part pages first, so that the index never links to a page that
    // is not there yet.
    for (std::size_t i = pages.size(); i-- > 0;) {
        // The temporary lies in the same directory, so the rename stays within one file system and
        // a reader finds either the old page or the whole new one.
        const std::string temp = dir + "/" + kTemporaryPrefix + pages[i].name;
        const std::string final_path = dir + "/" + pages[i].name;
        if (!platform::write_file(temp.c_str(), pages[i].html.data(), pages[i].html.size()) ||
            !platform::rename_path(temp.c_str(), final_path.c_str())) {
            // Only the temporary is cleared away; pages already renamed into place stay, and the
            // old index.html is still there because it comes last.
            platform::remove_tree(temp.c_str());
            return false;
        }
        written.insert(pages[i].name);
    }
    // Old part pages go only after the new index is in place, so the index in use does not lose
    // its targets. This is tidying up: a failure here does not change the result.
    std::vector<std::string> names;
    if (platform::list_directory(dir.c_str(), names)) {
        for (const std::string& name : names) {
            // Removes a name only if it has the form of a part page, was not written just now and
            // is a plain file, which leaves index.html and the puzzle folders alone. After a
            // shrink to 600 records or fewer, this takes away all the part pages.
            if (is_part_page_name(name) && written.count(name) == 0 &&
                platform::path_kind((dir + "/" + name).c_str()) == platform::kPathFile) {
                platform::remove_tree((dir + "/" + name).c_str());
            }
        }
    }
    return true;
}

}  // namespace kz::batch
