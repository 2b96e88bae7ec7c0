#include "output/page_grid.h"

#include <cstdio>

namespace kz {

namespace {

// A filled-in field is read-only: a clue or an answer digit cannot be typed
// over.  The box separator is as tall as a field and stands at the top of
// the row's line, level with the fields; at the default baseline it would
// stand above them and push the rows apart.
//
// A field's width follows the font the browser draws it in, so the band
// separator takes the width of a row as drawn: nine fields and the two 4 px
// box separators, at the height of its image.  A browser that cannot
// measure the field gets no width and draws the image at its own 422 px.
constexpr const char* kDigitSuffix = R"~(' readonly>");)~";
constexpr const char* kBoxSeparator = R"~(  document.write("<img src='images/nan1.bmp' align=top>");)~";
constexpr const char* kRowEnd = R"~(  document.write("<br>");)~";
constexpr const char* kBandSeparator =
    R"~(  document.write("<img src='images/nan2.bmp' width="+(9*document.querySelector('input').getBoundingClientRect().width+8)+" height=4><br>");)~";

}  // namespace

void write_digit_field(TextFile& file, int digit) {
    char line[128];
    std::snprintf(line, sizeof line, "%s %d%s", kFieldPrefix, digit, kDigitSuffix);
    write_line(file, line);
}

void write_field_grid(TextFile& file, const int grid[10][10], void (*field)(TextFile& file, int value)) {
    for (int r = 1; r <= 9; ++r) {
        for (int c = 1; c <= 9; ++c) {
            field(file, grid[r][c]);
            if (c == 3 || c == 6) write_line(file, kBoxSeparator);
        }
        write_line(file, kRowEnd);
        if (r == 3 || r == 6) write_line(file, kBandSeparator);
    }
}

}  // namespace kz
