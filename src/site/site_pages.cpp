// The site's own pages.  Each is built as one string; the play page takes
// its style and script from play.css and play.js, which the build embeds.
#include "site/site_pages.h"

#include <nlohmann/json.hpp>

#include "batch/naming.h"
#include "core/level_names.h"
#include "generate/switch_reading.h"
#include "output/html_text.h"
#include "site/play_assets.h"
#include "solver/dispatcher.h"
#include "solver/solve_path_log.h"

namespace kz::site {

using Json = nlohmann::ordered_json;

namespace {

// Builds the site's HTML pages, the puzzle JSON and the two feeds as strings, from a Manifest and,
// for one puzzle's own files, a SitePuzzle. The HTML pages start from head, visible text is
// escaped on its way into the markup, and data for a page's script goes through script_json. For
// the play page the solving path is condensed into hints and embedded with the clues, the solution
// and the page's words. Links and level names come from play_page_path and level_name, so the
// lists, the archive and the feeds agree. The list pages and feeds rely on site.dates being in
// ascending order, with the newest date last.
bool english(const std::string& lang) { return lang == "en"; }

// JSON inside a <script> element: no "</" that could end it.
std::string script_json(const Json& j) {
    std::string text = j.dump();
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        out += text[i];
        // "</b>" becomes "<\/b>", which a JSON parser reads back as the same text. JSON has no "<"
        // outside its strings, so the added backslash always lands where an escape is allowed.
        if (text[i] == '<' && i + 1 < text.size() && text[i + 1] == '/') out += "\\";
    }
    return out;
}

// Callers pass the title unescaped, since it is escaped here. The style goes in as it is, because
// escaping would spoil CSS such as a child selector.
std::string head(const std::string& lang, const std::string& title, const std::string& style) {
    return "<!DOCTYPE html>\n<html lang=\"" + lang +
           "\">\n<head>\n<meta charset=\"utf-8\">\n"
           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>" +
           html_escaped(title) + "</title>\n<style>\n" + style + "</style>\n</head>\n";
}

// A step's name as its row (or its kind of placement) gives it, with the
// level of a technique round: "Xウィング（行）・レベル2", "X-wing (row), level 2".
std::string step_words(const PathStep& step, bool en) {
    if (step.placement) {
        const PlacementKind* kind = placement_kind(step.placed_how);
        return kind == nullptr ? step.technique : en ? kind->en : kind->ja;
    }
    // path_of sets ladder_row only for technique rounds, so placements must have returned before
    // this lookup.
    const TechniqueStep& row = kTechniqueLadder[step.ladder_row];
    return std::string(en ? row.names.en : row.names.ja) +
           (en ? ", level " + std::to_string(row.level) : "・レベル" + std::to_string(row.level));
}

// The hints of the play page: one per placement of the path, in order, with
// the technique rounds since the placement before it.
Json hints_of(const SitePuzzle& p, bool en) {
    // The technique rounds are gathered until a placement turns them into one hint and resets
    // everything. Rounds of levels 1 and 3 before a placement give a hint of level 3, named after
    // the second round but holding the removals and pattern cells of both. A placement right after
    // another gets level 0, its own name and empty lists. Rounds after the last placement give no
    // hint.
    Json hints = Json::array();
    int level = 0;
    std::string round_name;
    Json removed = Json::array(), pattern = Json::array();
    for (const PathStep& step : p.path) {
        if (!step.placement) {
            // With >= the later of two rounds of equal level names the hint, and a round of level
            // 0 would still supply a name.
            if (step.level >= level) {
                level = step.level;
                round_name = step_words(step, en);
            }
            // Rows and columns count from 1, while the page numbers its cells 0 to 80 in reading
            // order: row 2, column 3 becomes 1 * 9 + 3 - 1 = 11. The next line reaches the same 11
            // from a pattern cell stored as 23.
            for (const Removal& r : step.removals) removed.push_back(Json::array({(r.row - 1) * 9 + r.col - 1, r.digit}));
            for (const int c : step.pattern) pattern.push_back((c / 10 - 1) * 9 + c % 10 - 1);
            continue;
        }
        // A trial keeps its own name and level 5 whatever rounds came before it. That 5 matches
        // the last of the six "pre" texts, the one for a guess.
        const bool trial = step.technique == "trial";
        // Each element is a pair that starts with a string, which is what makes nlohmann::json
        // build an object here and not an array.
        Json h{{"c", (step.row - 1) * 9 + step.col - 1},
               {"d", step.digit},
               {"l", trial ? 5 : level},
               {"n", trial || round_name.empty() ? step_words(step, en) : round_name},
               {"r", removed},
               {"p", pattern}};
        hints.push_back(std::move(h));
        level = 0;
        round_name.clear();
        removed = Json::array();
        pattern = Json::array();
    }
    return hints;
}

// Names in braces such as {r} and {d} are not filled in here but go to the page as they are. Both
// languages need the same keys and the same names in braces, because the page receives only one of
// the two sets. The entries of "pre" are ordered by hint level, 0 to 5.
Json page_texts(bool en) {
    if (en) {
        return Json{{"cell", "Row {r}, column {c}:"},
                    {"given", "given {d}"},
                    {"empty", "empty"},
                    {"marks", "notes {l}"},
                    {"clash", "(clashes)"},
                    {"locked", "The given digits cannot be changed."},
                    {"notDone", "The entry is not finished yet."},
                    {"elapsed", "{m} min {s} s so far"},
                    {"rightFast", "Congratulations! Solved in only {m} min {s} s.\nQuick work - was it easy?"},
                    {"rightTime", "Congratulations! Solved in {m} min {s} s."},
                    {"right", "Solved."},
                    {"wrong", "Something seems to be wrong..."},
                    {"wrongCount", "{n} entries (in red) are wrong."},
                    {"pre", {"", "This may be a little hard, but\n", "This may be hard, but\n",
                             "This may be quite hard, but\n", "This may be quite hard, but\n", "A guess, but\n"}},
                    {"place", "row {r}, column {c} is {d}."},
                    {"how", "Technique: {n}"},
                    {"noHint", "No hints left: every cell holds its digit."},
                    {"answer", "Answer"},
                    {"hideAnswer", "Hide answer"},
                    {"answerShown", "The answer is shown in the empty cells."}};
    }
    // Japanese gives the column before the row, which works because the places to fill are named
    // and not taken in order.
    return Json{{"cell", "横{c}縦{r}"},
                {"given", "問題の数字 {d}"},
                {"empty", "空き"},
                {"marks", "メモ {l}"},
                {"clash", "（重複）"},
                {"locked", "最初からある数字は変えられません"},
                {"notDone", "まだ入力が終わっていません"},
                {"elapsed", "{m}分{s}秒経過"},
                {"rightFast", "おめでとう！！！　正解です\n今回はわずか{m}分{s}秒でした\n早いですね　簡単でしたか？"},
                {"rightTime", "おめでとう！！正解です\n時間は{m}分{s}秒でした"},
                {"right", "正解です"},
                {"wrong", "間違っていると思いますが・・・"},
                {"wrongCount", "赤い数字 {n} 個が違います"},
                {"pre", {"", "やや難しいかもしれませんが\n", "難しいかもしれませんが\n", "かなり難しいかもしれませんが\n",
                         "かなり難しいかもしれませんが\n", "山勘ですが\n"}},
                {"place", "横{c}縦{r}は{d}です"},
                {"how", "使う技：{n}"},
                {"noHint", "もうヒントはありません"},
                {"answer", "答え"},
                {"hideAnswer", "答えを隠す"},
                {"answerShown", "空いているマスに答えを表示しています"}};
}

// A stable name for the site in the feeds' ids: FNV-1a of its title.
std::string site_id(const std::string& title) {
    // The id depends on the title alone, so making the site again keeps it, while a new title or a
    // change to these numbers would make every feed entry look new to readers. The arithmetic is
    // unsigned and wraps around by definition.
    unsigned long long h = 1469598103934665603ULL;
    for (const char c : title) {
        // Plain char may be signed, so without the cast the bytes of a Japanese title could hash
        // differently from one platform to another.
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ULL;
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string id = "urn:kzsite:";
    // Writes 16 digits from the highest four bits down, leading zeros included, so the id has a
    // fixed length.
    for (int shift = 60; shift >= 0; shift -= 4) id += kHex[(h >> shift) & 15];
    return id;
}

// Only the text is escaped. The href goes in as given and must hold nothing that would need
// escaping in an attribute.
std::string nav_link(const std::string& href, const std::string& text) {
    return "<a href=\"" + href + "\">" + html_escaped(text) + "</a>";
}

}  // namespace

// This names what the switch asks for. What solving the puzzle actually took is its grade, which
// is worked out from the path.
std::string level_name(const std::string& sw, const std::string& lang) {
    const PuzzleSpec asked = decode_switch(sw).asked;
    // The rows of the level names: easy, the four technique levels, guess.
    const int level = is_guess_type(asked.type) ? 5 : is_technique_type(asked.type) ? asked.level : 0;
    return level_words(level, is_diagonal(asked.type), english(lang));
}

// The path is relative with no leading slash, so the site works from whatever folder it is put in.
// It fits only pages that lie in the site's own folder; the play page, two folders down, links
// back with "../../".
std::string play_page_path(DayNumber day, const std::string& sw) {
    return date_text(day) + "/" + batch::switch_stem(sw) + "/index.html";
}

// The whole grid is written as HTML, so the clues are there before the script runs. The script
// receives the same clues again in the JSON block at the end.
std::string play_page(const Manifest& site, DayNumber day, const SitePuzzle& p) {
    const bool en = english(site.lang);
    const std::string date = date_text(day);
    const std::string level = level_name(p.sw, site.lang);
    std::string html = head(site.lang, site.title + " " + date + " " + level, kPlayCss);
    html += "<body>\n<header><h1>" + html_escaped(site.title) + "</h1><p class=\"sub\">" + date + " · " + html_escaped(level) +
            "</p></header>\n<main>\n<div id=\"g\" role=\"grid\" aria-label=\"" +
            (en ? "Puzzle grid, 9 by 9" : "問題の盤面（9×9）") + "\"" + (p.diagonal ? " class=\"diag\"" : "") + ">\n";
    for (int r = 0; r < 9; ++r) {
        html += "<div role=\"row\" class=\"r" + std::to_string(r + 1) + "\">";
        for (int c = 0; c < 9; ++c) {
            // clues holds 81 digits in reading order with '0' for an empty cell, so row 1, column
            // 2 counted from 0 is character 11. The class names and spoken labels count from 1.
            const char d = p.clues[r * 9 + c];
            // The second diagonal is where row and column add up to 8. The centre cell lies on
            // both and still gets the class once.
            const bool on_diagonal = p.diagonal && (r == c || r + c == 8);
            const std::string where = en ? "Row " + std::to_string(r + 1) + ", column " + std::to_string(c + 1) + ": "
                                         : "横" + std::to_string(c + 1) + "縦" + std::to_string(r + 1) + " ";
            // Only the first cell has tabindex 0, so the Tab key stops at the grid once and not 81
            // times; the others can still be focused by script. The std::string around the first
            // literal is needed, because two plain literals cannot be joined with +.
            html += std::string("<div role=\"gridcell\" class=\"c") + (d != '0' ? " given" : "") + (on_diagonal ? " dg" : "") +
                    "\" tabindex=\"" + (r == 0 && c == 0 ? "0" : "-1") + "\"" + (d != '0' ? " aria-readonly=\"true\"" : "") +
                    " aria-label=\"" + where +
                    (d != '0' ? (en ? "given " : "問題の数字 ") + std::string(1, d) : std::string(en ? "empty" : "空き")) +
                    "\">" + (d != '0' ? std::string(1, d) : "") + "</div>";
        }
        html += "</div>\n";
    }
    // The timer is marked aria-live "off" so that a screen reader does not read out each change,
    // while the message line below is "polite" and does get announced.
    html += "</div>\n<div id=\"side\">\n<div id=\"line\"><span>" + std::string(en ? "Time " : "時間 ") +
            "<span id=\"time\" role=\"timer\" aria-live=\"off\">0:00</span></span></div>\n"
            "<div id=\"pad\" role=\"group\" aria-label=\"" +
            (en ? "Digits" : "数字") + "\">";
    for (int d = 1; d <= 9; ++d) {
        html += "<button type=\"button\" data-d=\"" + std::to_string(d) + "\" aria-pressed=\"false\">" + std::to_string(d) + "</button>";
    }
    html += "</div>\n<div id=\"tools\">";
    // Each row holds the button's id, its Japanese label and its English label. The ids are not
    // translated, so they are the same in both languages.
    const char* const tools[][3] = {{"erase", "消す", "Erase"},   {"pencil", "メモ", "Notes"},  {"undo", "元に戻す", "Undo"},
                                    {"redo", "やり直す", "Redo"}, {"check", "確認", "Check"}, {"hint", "ヒント", "Hint"},
                                    {"ans", "答え", "Answer"}};
    for (const auto& t : tools) {
        // Notes is a mode that stays on or off, so only that button carries a pressed state. The
        // id is wrapped in std::string because comparing two char pointers would compare
        // addresses, not text.
        html += std::string("<button type=\"button\" id=\"") + t[0] + "\"" +
                (std::string(t[0]) == "pencil" ? " aria-pressed=\"false\"" : "") + ">" + (en ? t[2] : t[1]) + "</button>";
    }
    // The links to today and the archive climb two folders, while kz.htm is looked for beside this
    // page.
    html += "</div>\n<p id=\"msg\" role=\"status\" aria-live=\"polite\"></p>\n<p class=\"help\">" +
            std::string(en ? "Select a cell, then a digit; or, with no cell selected (tap the selected one again), a digit, then cells. Keys: 1-9, arrows, Backspace or "
                             "Delete to erase, P for notes, Ctrl+Z and Ctrl+Y to undo and redo."
                           : "マスを選んでから数字を押します。選んだマスをもう一度押して選択を外すと、数字を選んでから入力する箇所を押す入力もできます。キー操作：1～9、矢印、"
                             "Backspace・Delete で消す、P でメモ、Ctrl+Z で元に戻す、Ctrl+Y でやり直す。") +
            "</p>\n<nav>" + nav_link("../../index.html", en ? "Today" : "今日の問題") +
            nav_link("../../archive.html", en ? "Archive" : "過去の問題") +
            nav_link("kz.htm", en ? "Classic page (Shift_JIS)" : "従来のページ") + "</nav>\n</div>\n</main>\n";

    // The key joins the date and the switch's stem, the same pair that names the puzzle's folder,
    // so it differs for each puzzle of a site.
    const Json data{{"key", date + "/" + batch::switch_stem(p.sw)}, {"diag", p.diagonal}, {"clues", p.clues},
                    {"sol", p.solution},                            {"h", hints_of(p, en)},  {"t", page_texts(en)}};
    // A script element of type application/json is not run, only kept as text. It has to stand
    // before the play script, which runs as soon as the parser reaches it and could not find an
    // element further down. play.js goes in unescaped, so it must not itself contain a closing
    // script tag.
    html += "<script type=\"application/json\" id=\"kzdata\">" + script_json(data) + "</script>\n<script>\n" +
            std::string(kPlayJs) + "</script>\n</body>\n</html>\n";
    return html;
}

// Unlike the hints, this keeps the path step by step, with each technique round as an entry of its
// own. A round whose pattern was not found has an empty "cells" list. Cells are named from 1, so a
// pattern value of 23 splits into 2 and 3 and becomes "r2c3".
std::string puzzle_json(DayNumber day, const SitePuzzle& p) {
    Json path = Json::array();
    auto cell = [](int r, int c) {
        std::string name = "r";
        name += std::to_string(r);
        name += 'c';
        name += std::to_string(c);
        return name;
    };
    for (const PathStep& step : p.path) {
        if (step.placement) {
            path.push_back(Json{{"technique", step.technique}, {"cell", cell(step.row, step.col)}, {"digit", step.digit}});
            continue;
        }
        Json removals = Json::array(), pattern = Json::array();
        for (const Removal& r : step.removals) removals.push_back(Json{{"cell", cell(r.row, r.col)}, {"digit", r.digit}});
        for (const int c : step.pattern) pattern.push_back(cell(c / 10, c % 10));
        path.push_back(Json{{"technique", step.technique}, {"level", step.level}, {"cells", pattern}, {"eliminations", removals}});
    }
    // ordered_json writes the keys in the order given here, so the same puzzle gives the same text
    // each time.
    const Json doc{{"date", date_text(day)},   {"switch", p.sw},         {"second", batch::time_text(p.second)},
                   {"clues", p.clues},         {"solution", p.solution}, {"grade", p.grade},
                   {"diagonal", p.diagonal},   {"path", path}};
    return doc.dump(1) + "\n";
}

namespace {

// The fixed table layout keeps the seven weekday columns equally wide however long the level names
// are, and word-break lets those names wrap inside a narrow cell.
constexpr const char* kListCss =
    "body{margin:0 auto;padding:10px 12px 24px;max-width:60rem;font-family:sans-serif;color:#1a1a1a;background:#fff;line-height:1.5}\n"
    "h1{font-size:1.4rem}h2{font-size:1.15rem;margin:1.2em 0 .3em}\n"
    "a{color:#1a4d99}\n"
    "ul.today{list-style:none;padding:0}ul.today li{margin:.5em 0}\n"
    "ul.today a{display:inline-block;padding:.6em 1em;border:1px solid #1a4d99;border-radius:6px;min-width:12em}\n"
    "table{border-collapse:collapse;width:100%;table-layout:fixed}\n"
    "th,td{border:1px solid #b8c0cc;padding:2px;vertical-align:top;font-size:.8rem;word-break:break-all}\n"
    "th{background:#e6edf6;font-weight:normal}\n"
    "td .n{display:block;color:#444}\n"
    "td a{display:block}\n"
    ".months{display:grid;grid-template-columns:repeat(auto-fill,minmax(17rem,1fr));gap:0 1.5rem}\n";

// Opens the body, so each caller has to close both body and html itself, on an early return as
// well.
std::string list_head(const Manifest& site, const std::string& title) {
    return head(site.lang, title, kListCss) + "<body>\n";
}

// The today page's script rebuilds this same list in the browser, so a change to the markup has to
// be made there too.
std::string puzzle_links(const Manifest& site, const ManifestDate& d, const std::string& cls) {
    std::string html = "<ul class=\"" + cls + "\">";
    for (const ManifestPuzzle& p : d.puzzles) {
        html += "<li>" + nav_link(play_page_path(d.day, p.sw), level_name(p.sw, site.lang)) + "</li>";
    }
    return html + "</ul>";
}

}  // namespace

std::string today_page(const Manifest& site) {
    const bool en = english(site.lang);
    std::string html = list_head(site, site.title) + "<h1>" + html_escaped(site.title) + "</h1>\n";
    // Returning here keeps back() below from being called on an empty list, which is undefined,
    // and the script from reading a first date that does not exist.
    if (site.dates.empty()) {
        return html + "<p>" + (en ? "No puzzles yet." : "問題はまだありません。") + "</p>\n</body>\n</html>\n";
    }
    // Without script: the latest date; the script then shows the visitor's.
    const ManifestDate& latest = site.dates.back();
    // The ids "day" and "list" mark the two elements whose content the script replaces.
    html += "<h2 id=\"day\">" + date_text(latest.day) + "</h2>\n<div id=\"list\">" + puzzle_links(site, latest, "today") +
            "</div>\n<p>" + nav_link("archive.html", en ? "All dates" : "過去の問題（カレンダー）") + " · " +
            nav_link("feed.xml", "Atom") + " · " + nav_link("feed.json", "JSON Feed") + "</p>\n";
    // The data is a list of dates, each with its list of path and name pairs. The names are not
    // HTML-escaped because the script sets them through textContent, which does not read markup.
    Json dates = Json::array();
    for (const ManifestDate& d : site.dates) {
        Json links = Json::array();
        for (const ManifestPuzzle& p : d.puzzles) links.push_back(Json::array({play_page_path(d.day, p.sw), level_name(p.sw, site.lang)}));
        dates.push_back(Json::array({date_text(d.day), links}));
    }
    // The script picks the last date not after the visitor's own local day, or the first date if
    // all lie ahead. With puzzles for the 1st to the 7th of a month, a visitor on the 3rd gets the
    // 3rd, on the 20th the 7th, and the day before the 1st gets the 1st. Comparing dates as text
    // works because month and day are padded to two digits, and the loop needs the dates in
    // ascending order.
    html += "<script type=\"application/json\" id=\"kzdates\">" + script_json(dates) +
            "</script>\n<script>\n"
            "(function(){var L=JSON.parse(document.getElementById('kzdates').textContent),n=new Date();\n"
            "var t=n.getFullYear()+'-'+('0'+(n.getMonth()+1)).slice(-2)+'-'+('0'+n.getDate()).slice(-2);\n"
            "var pick=L[0];for(var i=0;i<L.length;i++){if(L[i][0]<=t)pick=L[i]}\n"
            "document.getElementById('day').textContent=pick[0];\n"
            "var u=document.createElement('ul');u.className='today';pick[1].forEach(function(x){var li=document.createElement('li'),"
            "a=document.createElement('a');a.href=x[0];a.textContent=x[1];li.appendChild(a);u.appendChild(li)});\n"
            "var box=document.getElementById('list');box.innerHTML='';box.appendChild(u)})();\n"
            "</script>\n</body>\n</html>\n";
    return html;
}

std::string archive_page(const Manifest& site) {
    const bool en = english(site.lang);
    const std::string title = site.title + (en ? " - archive" : " 過去の問題");
    std::string html = list_head(site, title) + "<h1>" + html_escaped(title) + "</h1>\n<p>" +
                       nav_link("index.html", en ? "Today" : "今日の問題") + "</p>\n<div class=\"months\">\n";
    // Both weekday lists start with Sunday because weekday counts from 0 for Sunday; the table
    // starts a new row on that same 0.
    static constexpr const char* kWeekJa[] = {"日", "月", "火", "水", "木", "金", "土"};
    static constexpr const char* kWeekEn[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr const char* kMonthsEn[] = {"January", "February", "March",     "April",   "May",      "June",
                                                "July",    "August",   "September", "October", "November", "December"};
    // The index i runs through the dates once across all months. Each pass prints the month of the
    // date at i and moves past the dates that fall in it, so months without puzzles are skipped.
    // At least that one date is used up in each pass, which ends the loop. A repeated day would
    // print its month a second time.
    std::size_t i = 0;
    while (i < site.dates.size()) {
        int y = 0, m = 0, d = 0;
        civil_date(site.dates[i].day, y, m, d);
        html += "<section><h2>" + (en ? std::string(kMonthsEn[m - 1]) + " " + std::to_string(y)
                                      : std::to_string(y) + "年" + std::to_string(m) + "月") +
                "</h2>\n<table>\n<thead><tr>";
        for (int w = 0; w < 7; ++w) html += std::string("<th scope=\"col\">") + (en ? kWeekEn[w] : kWeekJa[w]) + "</th>";
        html += "</tr></thead>\n<tbody>\n<tr>";
        const DayNumber first = day_number(y, m, 1);
        const int lead = weekday(first);
        // Empty cells bring the 1st under its weekday. A month of 30 days that starts on a
        // Wednesday gets 3 here; it ends on a Thursday, so the loop after the days adds 2 more,
        // and 35 cells make five full rows.
        for (int w = 0; w < lead; ++w) html += "<td></td>";
        const int length = days_in_month(y, m);
        for (int day = 1; day <= length; ++day) {
            const DayNumber n = first + day - 1;
            // The first row is already open, so without the test for day 1 a month starting on a
            // Sunday would begin with an empty row.
            if (day > 1 && weekday(n) == 0) html += "</tr>\n<tr>";
            html += "<td><span class=\"n\">" + std::to_string(day) + "</span>";
            // The bound is tested again because i can reach the end in the middle of a month. The
            // remaining days then show only their numbers.
            if (i < site.dates.size() && site.dates[i].day == n) {
                for (const ManifestPuzzle& p : site.dates[i].puzzles) {
                    html += nav_link(play_page_path(n, p.sw), level_name(p.sw, site.lang));
                }
                ++i;
            }
            html += "</td>";
        }
        // A month that ends on a Saturday starts this loop at 7 and gets no empty cells.
        for (int w = weekday(first + length - 1) + 1; w < 7; ++w) html += "<td></td>";
        html += "</tr>\n</tbody>\n</table>\n</section>\n";
    }
    return html + "</div>\n</body>\n</html>\n";
}

namespace {

// Returns plain text: the Atom feed escapes it for XML, while in the JSON feed the library does
// its own quoting.
std::string summary_of(const Manifest& site, const ManifestDate& d) {
    std::string text;
    for (const ManifestPuzzle& p : d.puzzles) {
        if (!text.empty()) text += english(site.lang) ? ", " : "、";
        text += level_name(p.sw, site.lang);
    }
    return text;
}

}  // namespace

std::string json_feed(const Manifest& site) {
    Json items = Json::array();
    // The dates are stored oldest first, so walking them backwards puts the newest entry at the
    // top.
    for (auto it = site.dates.rbegin(); it != site.dates.rend(); ++it) {
        const std::string date = date_text(it->day);
        // The entry links to the first puzzle of its date, so a date must have at least one:
        // front() on an empty list is undefined. The id and the time come from the title and the
        // date and not from the clock, so making the feed again leaves earlier entries unchanged.
        items.push_back(Json{{"id", site_id(site.title) + ":" + date},
                             {"url", play_page_path(it->day, it->puzzles.front().sw)},
                             {"title", site.title + " " + date},
                             {"content_text", summary_of(site, *it)},
                             {"date_published", date + "T00:00:00Z"}});
    }
    const Json doc{{"version", "https://jsonfeed.org/version/1.1"},
                   {"title", site.title},
                   {"home_page_url", "index.html"},
                   {"feed_url", "feed.json"},
                   {"language", site.lang},
                   {"items", items}};
    // dump throws if a string is not valid UTF-8, so the title has to be.
    return doc.dump(1) + "\n";
}

std::string atom_feed(const Manifest& site) {
    // Atom requires an updated element even in a feed without entries, so an empty site gets a
    // fixed time.
    const std::string updated = site.dates.empty() ? "1970-01-01T00:00:00Z" : date_text(site.dates.back().day) + "T00:00:00Z";
    // The title needs escaping for XML, but the id does not, as it consists of a fixed prefix and
    // hex digits.
    std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<feed xmlns=\"http://www.w3.org/2005/Atom\" xml:lang=\"" +
                      site.lang + "\">\n<title>" + html_escaped(site.title) + "</title>\n<id>" + site_id(site.title) + "</id>\n<updated>" + updated + "</updated>\n<author><name>kzsite</name></author>\n"
                      "<link rel=\"alternate\" type=\"text/html\" href=\"index.html\"/>\n"
                      "<link rel=\"self\" type=\"application/atom+xml\" href=\"feed.xml\"/>\n";
    for (auto it = site.dates.rbegin(); it != site.dates.rend(); ++it) {
        const std::string date = date_text(it->day);
        // The entry id is formed just as in the JSON feed, so both feeds give a date the same id.
        // As there, each date must have at least one puzzle for the link.
        xml += "<entry>\n<title>" + html_escaped(site.title + " " + date) + "</title>\n<id>" + site_id(site.title) + ":" + date + "</id>\n<updated>" + date + "T00:00:00Z</updated>\n<link rel=\"alternate\" type=\"text/html\" href=\"" +
               play_page_path(it->day, it->puzzles.front().sw) + "\"/>\n<summary>" + html_escaped(summary_of(site, *it)) +
               "</summary>\n</entry>\n";
    }
    return xml + "</feed>\n";
}

}  // namespace kz::site
