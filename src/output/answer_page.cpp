// kz_k.htm: the answer page the puzzle page opens from its "Ans" button.
//
// It shows the whole solution in the same 9 x 9 layout of one-character
// fields as the puzzle page, every field filled, with the same box and band
// separator images; it has no form and no functions, its script only writes
// the fields.  124 lines: nine of head, 110 of grid, five of tail.
#include "output/answer_page.h"

#include <cstdio>

#include "driver/puzzle_state.h"
#include "output/text_file.h"

namespace kz {

namespace {

constexpr const char* kHead[] = {
    R"~(<html>)~",
    R"~(<head>)~",
    R"~(<title> 数字のお遊び </title>)~",
    R"~(</head>)~",
    R"~(<body background="images/back.gif" bgproperties=fixed>)~",
    R"~(<font color="darkblue" face="AR P丸ゴシック体M","ＭＳ 明朝">)~",
    R"~(<font size=3>)~",
    R"~(<center>)~",
    R"~(<SCRIPT LANGUAGE="JavaScript">)~",
};

constexpr const char* kTail[] = {
    R"~(</SCRIPT>)~",
    R"~(</center>)~",
    R"~(</font>)~",
    R"~(</body>)~",
    R"~(</html>)~",
};

constexpr const char* kCellPrefix = R"~(  document.write("<input name='nanN' type='text' size=1 value=')~";
constexpr const char* kCellSuffix = R"~('>");)~";
constexpr const char* kBoxSeparator = R"~(  document.write("<img src='images/nan1.bmp'>");)~";
constexpr const char* kRowEnd = R"~(  document.write("<br>");)~";
constexpr const char* kBandSeparator = R"~(  document.write("<img src='images/nan2.bmp'><br>");)~";

template <int N>
void write_lines(TextFile& file, const char* const (&lines)[N]) {
    for (const char* line : lines) write_line(file, line);
}

void write_grid(TextFile& file) {
    for (int r = 1; r <= 9; ++r) {
        for (int c = 1; c <= 9; ++c) {
            char line[128];
            std::snprintf(line, sizeof line, "%s %d%s", kCellPrefix, ps.solution_grid[r][c], kCellSuffix);
            write_line(file, line);
            if (c == 3 || c == 6) write_line(file, kBoxSeparator);
        }
        write_line(file, kRowEnd);
        if (r == 3 || r == 6) write_line(file, kBandSeparator);
    }
}

}  // namespace

int write_answer_page() {
    TextFile file;
    if (!open_text_file(file, "kz_k.htm")) return 1;
    write_lines(file, kHead);
    write_grid(file);
    write_lines(file, kTail);
    return close_text_file(file) ? 0 : 1;
}

}  // namespace kz
