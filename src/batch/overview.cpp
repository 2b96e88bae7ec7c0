// The overview page.  It is UTF-8 and says so, unlike the puzzle pages, which
// are CP932 without a declared charset; the links open those as they are.
#include "batch/overview.h"

#include <algorithm>

#include "batch/naming.h"
#include "platform/dirs.h"

namespace kz::batch {

namespace {

// The words after "1:", "2:", ... in the usage text's lines for the first
// and the second switch character.
constexpr const char* kTypeWords[] = {"普通の問題", "斜めにも１～９が揃う問題",
                                      "２と同じ（時間がかかるが出来る確率は高い）"};
constexpr const char* kLevelWords[] = {
    "普通の問題",
    "難問１（やや難問だが理詰めで解ける）",
    "難問２（難問だが理詰めで解ける）",
    "難問３_１（超難問だが理詰めで解ける）",
    "難問３_２（超難問だが理詰めで解ける）",
    "難問４（山勘が必要）",
};

constexpr const char* kHintHeads[kHintColumns] = {"シングル", "レベル1", "レベル2", "レベル3", "レベル4", "山勘"};

constexpr const char* kPageHead =
    "<!DOCTYPE html>\n"
    "<html lang=\"ja\">\n"
    "<head>\n"
    "<meta charset=\"utf-8\">\n"
    "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
    "<title>問題一覧</title>\n"
    "<style>\n"
    "body { font-family: sans-serif; margin: 1.5em; color: #222; background: #fff; }\n"
    "h1 { font-size: 1.4em; }\n"
    "table { border-collapse: collapse; }\n"
    "th, td { border: 1px solid #b8c0cc; padding: 0.3em 0.6em; white-space: nowrap; }\n"
    "th { background: #e6edf6; font-weight: normal; }\n"
    "td.n { text-align: right; font-variant-numeric: tabular-nums; }\n"
    "tbody tr:nth-child(even) { background: #f5f7fa; }\n"
    "tr.none td { color: #888; }\n"
    "a { color: #1a4d99; }\n"
    "</style>\n"
    "</head>\n"
    "<body>\n"
    "<h1>問題一覧</h1>\n";

constexpr const char* kTableHead =
    "<table>\n"
    "<thead>\n"
    "<tr><th rowspan=\"2\">スイッチ</th><th rowspan=\"2\">時刻</th><th rowspan=\"2\">種類</th>"
    "<th rowspan=\"2\">難易度</th><th rowspan=\"2\">数字数</th><th colspan=\"6\">ヒント</th>"
    "<th rowspan=\"2\">試行回数</th><th rowspan=\"2\" colspan=\"2\">ページ</th></tr>\n";

std::string escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

std::string cell(const std::string& text) { return "<td>" + escaped(text) + "</td>"; }
std::string number_cell(int n) { return "<td class=\"n\">" + std::to_string(n) + "</td>"; }

bool earlier(const PuzzleRecord& a, const PuzzleRecord& b) {
    return a.sw != b.sw ? a.sw < b.sw : a.second < b.second;
}

std::string row(const PuzzleRecord& r) {
    std::string html = r.made ? "<tr class=\"puzzle\">" : "<tr class=\"none\">";
    html += cell(r.sw) + cell(time_text(r.second)) + cell(type_words(r.sw)) + cell(level_words(r.sw));
    if (r.made) {
        html += number_cell(r.clues);
        for (int k = 0; k < kHintColumns; ++k) html += number_cell(r.hints[k]);
        html += number_cell(r.attempts);
        const std::string folder = escaped(folder_name(r.sw, r.second));
        html += "<td><a href=\"" + folder + "/kz.htm\">問題</a></td>";
        html += "<td><a href=\"" + folder + "/kz_k.htm\">解答</a></td>";
    } else {
        html += "<td colspan=\"7\">出来ませんでした</td>" + number_cell(r.attempts) + "<td></td><td></td>";
    }
    return html + "</tr>\n";
}

}  // namespace

std::string type_words(const std::string& sw) {
    const char kind = sw.size() > 1 && sw[0] == '/' ? sw[1] : '1';
    return kind >= '1' && kind <= '3' ? kTypeWords[kind - '1'] : "";
}

std::string level_words(const std::string& sw) {
    const char level = sw.size() > 2 && sw[0] == '/' ? sw[2] : sw[0] == '/' ? '\0' : '1';
    return level >= '1' && level <= '6' ? kLevelWords[level - '1'] : "";
}

std::string overview_html(std::vector<PuzzleRecord> records) {
    std::sort(records.begin(), records.end(), earlier);
    int made = 0;
    for (const PuzzleRecord& r : records) made += r.made ? 1 : 0;
    const int none = static_cast<int>(records.size()) - made;

    std::string html = kPageHead;
    html += "<p>" + std::to_string(made) + " 問";
    if (none > 0) html += "、問題の出来なかった秒 " + std::to_string(none);
    html += "</p>\n";
    html += kTableHead;
    html += "<tr>";
    for (const char* head : kHintHeads) html += std::string("<th>") + head + "</th>";
    html += "</tr>\n</thead>\n<tbody>\n";
    for (const PuzzleRecord& r : records) html += row(r);
    html += "</tbody>\n</table>\n</body>\n</html>\n";
    return html;
}

std::vector<PuzzleRecord> collect_records(const std::string& dir) {
    std::vector<std::string> names;
    std::vector<PuzzleRecord> folders, notes;
    if (!platform::list_directory(dir.c_str(), names)) return folders;
    for (const std::string& name : names) {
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
            if (platform::read_file(path.c_str(), text) && parse_record(text, r) && !r.made &&
                no_puzzle_name(r.sw, r.second) == name) {
                notes.push_back(r);
            }
        }
    }
    for (const PuzzleRecord& note : notes) {
        const bool has_folder = std::any_of(folders.begin(), folders.end(), [&](const PuzzleRecord& f) {
            return f.sw == note.sw && f.second == note.second;
        });
        if (!has_folder) folders.push_back(note);
    }
    return folders;
}

bool write_overview(const std::string& dir) {
    const std::string html = overview_html(collect_records(dir));
    const std::string temp = dir + "/" + kTemporaryPrefix + kOverviewName;
    const std::string final_path = dir + "/" + kOverviewName;
    if (!platform::write_file(temp.c_str(), html.data(), html.size())) {
        platform::remove_tree(temp.c_str());
        return false;
    }
    if (!platform::rename_path(temp.c_str(), final_path.c_str())) {
        platform::remove_tree(temp.c_str());
        return false;
    }
    return true;
}

}  // namespace kz::batch
