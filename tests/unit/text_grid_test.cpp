// kz.txt: the frame and the glyphs, as bytes, and a file that cannot be
// created.
#include <gtest/gtest.h>

#include <string>

#include "generate/generator.h"
#include "output/text_grid.h"
#include "platform/platform.h"
#include "support/fake_platform.h"
#include "solver/solution_path.h"
#include "support/fixtures.h"

namespace kz {
namespace {

// Finds line n, counted from 1, by skipping n - 1 CRLF pairs, and returns it without its own CRLF.
// The file must have at least n lines, since a failed find is not checked.
std::string line_of(const std::string& file, int n) {
    std::size_t start = 0;
    for (int i = 1; i < n; ++i) start = file.find("\r\n", start) + 2;
    return file.substr(start, file.find("\r\n", start) - start);
}

TEST(TextGrid, DrawsTheFrameAndTheClues) {
    test::reset_state();
    fake::reset();
    solver.board.puzzle_grid[1][1] = 5;
    solver.board.puzzle_grid[1][5] = 3;
    solver.board.puzzle_grid[9][9] = 9;
    EXPECT_EQ(write_text_grid(publish(solver), "."), FileResult::kWritten);
    EXPECT_EQ(platform::file_set_commit(), 0);
    const std::string file = fake::platform().files["kz.txt"];
    // 19 lines of 40 bytes: 19 two-byte glyphs (10 borders and 9 cells) and a CRLF. Stopping here
    // on a wrong size keeps the offsets below inside the string.
    ASSERT_EQ(file.size(), 760u);
    for (std::size_t at = 38; at < file.size(); at += 40) EXPECT_EQ(file.substr(at, 2), "\r\n");

    EXPECT_EQ(line_of(file, 1), test::sjis("┏━┯━┯━┳━┯━┯━┳━┯━┯━┓"));
    EXPECT_EQ(line_of(file, 2), test::sjis("┃５│　│　┃　│３│　┃　│　│　┃"));
    EXPECT_EQ(line_of(file, 4), test::sjis("┃　│　│　┃　│　│　┃　│　│　┃"));
    for (int n : {3, 5, 9, 11, 15, 17}) EXPECT_EQ(line_of(file, n), test::sjis("┠─┼─┼─╂─┼─┼─╂─┼─┼─┨")) << n;
    for (int n : {7, 13}) EXPECT_EQ(line_of(file, n), test::sjis("┣━┿━┿━╋━┿━┿━╋━┿━┿━┫")) << n;
    EXPECT_EQ(line_of(file, 18), test::sjis("┃　│　│　┃　│　│　┃　│　│９┃"));
    EXPECT_EQ(line_of(file, 19), test::sjis("┗━┷━┷━┻━┷━┷━┻━┷━┷━┛"));
    // A few glyphs by their documented bytes.
    EXPECT_EQ(line_of(file, 1).substr(0, 4), "\x84\xAC\x84\xAA");
    EXPECT_EQ(line_of(file, 2).substr(0, 6), "\x84\xAB\x82\x54\x84\xA0");
    // Byte 36 starts the 19th and last glyph, the bottom right corner.
    EXPECT_EQ(line_of(file, 19).substr(36, 2), "\x84\xAE");
}

// The run, not the writer, reports it (once for the whole set).
TEST(TextGrid, AFileThatCannotBeCreatedGivesResultOne) {
    test::reset_state();
    fake::reset();
    fake::platform().unwritable["kz.txt"] = true;
    EXPECT_EQ(write_text_grid(publish(solver), "."), FileResult::kNotWritten);
    // count() looks the name up without inserting it, as operator[] would.
    EXPECT_EQ(fake::platform().files.count("kz.txt"), 0u);
    EXPECT_TRUE(fake::platform().pending.empty());
    EXPECT_EQ(fake::platform().console, "");
}

}  // namespace
}  // namespace kz
