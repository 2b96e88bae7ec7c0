// kz_k.htm: the answer page the puzzle page opens from its "Ans" button.
//
// It shows the whole solution in the same 9 x 9 layout of one-character
// fields as the puzzle page, every field filled, with the same box and band
// separator images; it has no form and no functions, its script only writes
// the fields.  124 lines: nine of head, 110 of grid, five of tail.
#include "output/answer_page.h"

#include "core/published_puzzle.h"
#include "output/page_grid.h"
#include "output/text_file.h"

namespace kz {

namespace {

constexpr const char* kHead[] = {
    R"~(<html>)~",
    R"~(<head>)~",
    R"~(<title> 数字のお遊び </title>)~",
    R"~(</head>)~",
};

constexpr const char* kTail[] = {
    R"~(</SCRIPT>)~",
    R"~(</center>)~",
    R"~(</font>)~",
    R"~(</body>)~",
    R"~(</html>)~",
};

}  // namespace

FileResult write_answer_page(const PublishedPuzzle& puzzle, const char* dir) {
    TextFile file;
    if (!open_text_file(file, dir, "kz_k.htm")) return FileResult::kNotWritten;
    write_lines(file, kHead);
    write_lines(file, kBodyOpening);
    write_line(file, R"~(<SCRIPT LANGUAGE="JavaScript">)~");
    write_field_grid(file, puzzle.solution_grid, write_digit_field);
    write_lines(file, kTail);
    return close_text_file(file);
}

}  // namespace kz
