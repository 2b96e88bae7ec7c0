// What the two HTML pages write alike: their fixed line tables, the opening
// of their body, and the grid
// of 9 x 9 one-character input fields in which the puzzle page shows the
// clues and the answer page the whole solution.
//
// The grid is one script line per field, the box separator image after the
// third and sixth field of a row, a line break at the end of every row and
// the band separator image after the third and sixth row: 110 lines.
#pragma once

#include "output/text_file.h"

namespace kz {

// Writes every line of a fixed table, in order.
template <int N>
void write_lines(TextFile& file, const char* const (&lines)[N]) {
    for (const char* line : lines) write_line(file, line);
}

// The start of both pages' body: background, fonts, centring.
inline constexpr const char* kBodyOpening[] = {
    R"~(<body background="images/back.gif" bgproperties=fixed>)~",
    R"~(<font color="darkblue" face="AR P丸ゴシック体M","ＭＳ 明朝">)~",
    R"~(<font size=3>)~",
    R"~(<center>)~",
};

// The start of every field's line, up to its value.
inline constexpr const char* kFieldPrefix = R"~(  document.write("<input name='nanN' type='text' size=1 value=')~";

// A field that shows `digit`.
void write_digit_field(TextFile& file, int digit);

// The grid of fields for grid[1..9][1..9], row by row; `field` writes the
// field of one cell from its grid value.
void write_field_grid(TextFile& file, const int grid[10][10], void (*field)(TextFile& file, int value));

}  // namespace kz
