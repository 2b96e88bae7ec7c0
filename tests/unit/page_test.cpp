// The two page writers.  The whole pages of one fixed run per puzzle type are
// compared byte for byte with the readable copies under tests/golden/pages/;
// the cases below check what varies with the puzzle: the grid fields, the
// unit check, the hint arrays, the red note, CR LF line ends and the refusal
// to touch anything when a page cannot be created.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "generate/generator.h"
#include "output/answer_page.h"
#include "output/puzzle_page.h"
#include "platform/platform.h"
#include "support/fake_platform.h"
#include "solver/solution_path.h"
#include "support/fixtures.h"

namespace kz {
namespace {

// A valid solution and the puzzle left by blanking every cell with
// (r + 2c) % 3 == 0: three blanks in every row, clues elsewhere.
constexpr const char* kSolution =
    "534678912672195348198342567859761423426853791713924856961537284287419635345286179";

std::string puzzle_text() {
    std::string s = kSolution;
    for (int r = 1; r <= 9; ++r) {
        for (int c = 1; c <= 9; ++c) {
            if ((r + 2 * c) % 3 == 0) s[9 * (r - 1) + (c - 1)] = '0';
        }
    }
    return s;
}

// Splits a file at CR LF; a line end of any other kind fails the test.
std::vector<std::string> lines_of(const std::string& bytes) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start < bytes.size()) {
        const std::size_t end = bytes.find("\r\n", start);
        if (end == std::string::npos) {
            ADD_FAILURE() << "last line has no CR LF";
            out.push_back(bytes.substr(start));
            break;
        }
        out.push_back(bytes.substr(start, end - start));
        start = end + 2;
    }
    for (const std::string& line : out) {
        EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << "stray CR or LF in a line";
    }
    return out;
}

class PageTest : public ::testing::Test {
protected:
    void SetUp() override {
        fake::reset();
        test::reset_state();
        test::load_grid(kSolution);
        for (int r = 1; r <= 9; ++r) {
            for (int c = 1; c <= 9; ++c) solver.board.solution_grid[r][c] = solver.board.puzzle_grid[r][c];
        }
        test::load_grid(puzzle_text().c_str());
        solver.puzzle_type = PuzzleType::kOrdinaryEasy;
        solver.difficulty_level = 0;
    }

    std::vector<std::string> puzzle_page() {
        EXPECT_EQ(write_puzzle_page(publish(solver), "."), FileResult::kWritten);
        EXPECT_EQ(platform::file_set_commit(), 0);
        return lines_of(fake::platform().files["kz.htm"]);
    }
    std::vector<std::string> answer_page() {
        EXPECT_EQ(write_answer_page(publish(solver), "."), FileResult::kWritten);
        EXPECT_EQ(platform::file_set_commit(), 0);
        return lines_of(fake::platform().files["kz_k.htm"]);
    }
};

// ---------------------------------------------------------------------------
// Whole pages.  One run per puzzle type at a fixed clock second; its pages are
// held under tests/golden/pages/ as NAME_kz.htm and NAME_kz_k.htm in UTF-8
// with LF line ends, so a reviewer reads the page itself.  The test turns
// them into the bytes the program must write (code page 932 through the
// program's own conversion, CR LF line ends) and compares byte for byte.

#ifndef KZ_GOLDEN_FILE
#error "KZ_GOLDEN_FILE must name tests/golden/runs.txt"
#endif

struct PageRun {
    const char* arg;
    int h, m, s;
    const char* name;  // base name of the two expected pages
};

const PageRun kPageRuns[] = {
    {"/11", 13, 45, 7, "11_134507"},     // ordinary, easy
    {"/13", 13, 45, 7, "13_134507"},     // ordinary, level 2: "難問です"
    {"/16", 13, 45, 7, "16_134507"},     // ordinary, guess
    {"/2133", 6, 30, 12, "2133_063012"}, // diagonal, easy
    {"/25", 13, 45, 7, "25_134507"},     // diagonal, level 4
    {"/26", 13, 45, 7, "26_134507"},     // diagonal, guess
};

std::string golden_page_path(const std::string& file) {
    const std::string runs = KZ_GOLDEN_FILE;
    return runs.substr(0, runs.rfind('/') + 1) + "pages/" + file;
}

// The bytes a page must have, from its readable copy; "" when the copy is
// missing.  A CR in the copy is kept, so a copy checked out with CR LF fails
// instead of passing by accident.
std::string expected_page_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "";
    std::stringstream text;
    text << in.rdbuf();
    const std::string utf8 = text.str();
    std::string out;
    std::size_t start = 0;
    while (start < utf8.size()) {
        const std::size_t end = utf8.find('\n', start);
        const std::string line = utf8.substr(start, end == std::string::npos ? std::string::npos : end - start);
        out += test::sjis(line.c_str());
        if (end == std::string::npos) break;
        out += "\r\n";
        start = end + 1;
    }
    return out;
}

// 1-based number of the first line where two byte strings differ.
int first_differing_line(const std::string& a, const std::string& b) {
    int line = 1;
    for (std::size_t i = 0; i < a.size() && i < b.size() && a[i] == b[i]; ++i) line += a[i] == '\n';
    return line;
}

TEST(PageGolden, WholePagesOfOneRunPerTypeMatchTheirCopies) {
    for (const PageRun& run : kPageRuns) {
        SCOPED_TRACE(std::string(run.arg) + " at " + std::to_string(run.h) + ":" + std::to_string(run.m) + ":" +
                     std::to_string(run.s));
        fake::reset();
        fake::set_clock(run.h, run.m, run.s);
        ASSERT_EQ(test::run_program({run.arg}).status, 0);
        for (const char* page : {"kz.htm", "kz_k.htm"}) {
            const std::string file = std::string(run.name) + "_" + page;
            const std::string expected = expected_page_bytes(golden_page_path(file));
            ASSERT_FALSE(expected.empty()) << "missing " << golden_page_path(file);
            ASSERT_EQ(fake::platform().files.count(page), 1u) << page << " not written";
            const std::string& actual = fake::platform().files[page];
            if (actual == expected) continue;
            // Leave the page as written beside the test for a look or a new copy.
            const std::string written = file + ".actual";
            std::ofstream(written, std::ios::binary) << actual;
            ADD_FAILURE() << file << " differs from its copy from line " << first_differing_line(actual, expected)
                          << "; the page as written is " << written
                          << " (iconv -f CP932 -t UTF-8 " << written << " | tr -d '\\r' reads it)";
        }
    }
}

// ---------------------------------------------------------------------------
// What varies with the puzzle, on the fixed state of PageTest.

// The fields of a page in order: the text each shows ("" for an empty field)
// and whether it carries the focus handler.
struct Field {
    std::string value;
    bool focus;
};

std::vector<Field> fields_of(const std::vector<std::string>& lines) {
    std::vector<Field> out;
    for (const std::string& line : lines) {
        if (line.find("name='nanN'") == std::string::npos) continue;
        const std::size_t open = line.find("value='");
        const std::size_t close = open == std::string::npos ? open : line.find('\'', open + 7);
        if (close == std::string::npos) {
            ADD_FAILURE() << "field without a value: " << line;
            continue;
        }
        out.push_back({line.substr(open + 7, close - open - 7), line.find("onFocus='nanF1(this)'") != std::string::npos});
    }
    return out;
}

TEST_F(PageTest, UnitCheckTakesInTheDiagonalsOnlyOnDiagonalPuzzles) {
    const std::pair<int, const char*> cases[] = {
        {1, "      var k,u=27;"}, {2, "      var k,u=27;"}, {3, "      var k,u=27;"},
        {4, "      var k,u=29;"}, {5, "      var k,u=29;"}, {6, "      var k,u=29;"},
    };
    for (const auto& [type, line] : cases) {
        fake::reset();
        solver.puzzle_type = static_cast<PuzzleType>(type);
        EXPECT_EQ(puzzle_page()[48], line) << "puzzle_type " << type;
    }
}

TEST_F(PageTest, RedNoteFollowsTypeAndDifficulty) {
    struct Case {
        int type, level;
        const char* note;  // nullptr: no note
    };
    const Case cases[] = {
        {1, 0, nullptr},
        {2, 1, "やや難問です<br>"},
        {2, 2, "難問です<br>"},
        {2, 3, "超難問です<br>"},
        {2, 4, "超難問です<br>"},
        {3, 0, "山勘問題です<br>"},
        {4, 0, "斜めにも１～９が揃います<br>"},
        {5, 1, "斜めにも１～９が揃います・やや難問です<br>"},
        {5, 2, "斜めにも１～９が揃います・難問です<br>"},
        {5, 3, "斜めにも１～９が揃います・超難問です<br>"},
        {5, 4, "斜めにも１～９が揃います・超難問です<br>"},
        {6, 0, "斜めにも１～９が揃います・超超難問です<br>"},
        {6, 4, "斜めにも１～９が揃います・超超難問です<br>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type) + " level " + std::to_string(c.level));
        fake::reset();
        solver.puzzle_type = static_cast<PuzzleType>(c.type);
        solver.difficulty_level = c.level;
        const std::vector<std::string> lines = puzzle_page();
        if (c.note == nullptr) {
            ASSERT_EQ(lines.size(), 270u);
            for (const std::string& line : lines) EXPECT_NE(line, "<font color=\"red\">");
            EXPECT_EQ(lines[263], test::sjis("入力する数字を選択し入力する箇所をクリック<br>"));
        } else {
            ASSERT_EQ(lines.size(), 273u);
            EXPECT_EQ(lines[263], "<font color=\"red\">");
            EXPECT_EQ(lines[264], test::sjis(c.note));
            EXPECT_EQ(lines[265], "<font color=\"darkblue\">");
        }
    }
}

TEST_F(PageTest, WaveDashIsTheCp932Pair8160) {
    solver.puzzle_type = PuzzleType::kDiagonalEasy;
    const std::string note = puzzle_page()[264];
    EXPECT_EQ(note.substr(0, 14), "\x8e\xce\x82\xdf\x82\xc9\x82\xe0\x82\x50\x81\x60\x82\x58");
}

TEST_F(PageTest, PuzzleFieldsShowTheCluesAndOnlyEmptyFieldsTakeADigit) {
    const std::string cells = puzzle_text();
    const std::vector<Field> fields = fields_of(puzzle_page());
    ASSERT_EQ(fields.size(), 81u);
    for (int k = 0; k < 81; ++k) {
        const bool empty = cells[k] == '0';
        EXPECT_EQ(fields[k].value, empty ? std::string() : std::string(" ") + cells[k]) << "cell " << k;
        EXPECT_EQ(fields[k].focus, empty) << "cell " << k;
    }
}

TEST_F(PageTest, HintArraysListHintsUpToTheTerminatingZero) {
    // No hints.
    std::vector<std::string> lines = puzzle_page();
    EXPECT_EQ(lines[8], "  var kai_d=new Array(0);");
    EXPECT_EQ(lines[9], "  var kai_xy=new Array(0);");

    // Two hints; what follows the terminating 0 is not written.
    fake::reset();
    solver.hint_codes[0] = 25, solver.hint_cells[0] = 24;
    solver.hint_codes[1] = 93, solver.hint_cells[1] = 0;
    solver.hint_codes[2] = 0, solver.hint_cells[2] = 80;
    solver.hint_codes[3] = 11, solver.hint_cells[3] = 5;
    lines = puzzle_page();
    EXPECT_EQ(lines[8], "  var kai_d=new Array(25,93,0);");
    EXPECT_EQ(lines[9], "  var kai_xy=new Array(24,0,0);");

    // A full list: 70 hints and the terminating 0.
    fake::reset();
    std::string codes = "  var kai_d=new Array(", cells = "  var kai_xy=new Array(";
    for (int i = 0; i < kHintListSize - 1; ++i) {
        solver.hint_codes[i] = 10 * (i % 5) + 1 + i % 9;
        solver.hint_cells[i] = 80 - i;
        codes += std::to_string(solver.hint_codes[i]) + ",";
        cells += std::to_string(solver.hint_cells[i]) + ",";
    }
    solver.hint_codes[kHintListSize - 1] = 0;
    lines = puzzle_page();
    EXPECT_EQ(lines[8], codes + "0);");
    EXPECT_EQ(lines[9], cells + "0);");
}

TEST_F(PageTest, EveryLineEndsWithCrLf) {
    ASSERT_EQ(write_puzzle_page(publish(solver), "."), FileResult::kWritten);
    ASSERT_EQ(write_answer_page(publish(solver), "."), FileResult::kWritten);
    ASSERT_EQ(platform::file_set_commit(), 0);
    for (const char* name : {"kz.htm", "kz_k.htm"}) {
        const std::string& bytes = fake::platform().files[name];
        ASSERT_GE(bytes.size(), 2u) << name;
        EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n") << name;
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            const bool lone_lf = bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r');
            const bool lone_cr = bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n');
            EXPECT_FALSE(lone_lf || lone_cr) << name << " byte " << i;
        }
    }
}

TEST_F(PageTest, PageThatCannotBeCreatedIsNotTouched) {
    auto& fs = fake::platform();
    fs.unwritable["kz.htm"] = true;
    fs.unwritable["kz_k.htm"] = true;
    fs.files["kz_k.htm"] = "earlier answer";
    EXPECT_EQ(write_puzzle_page(publish(solver), "."), FileResult::kNotWritten);
    EXPECT_EQ(write_answer_page(publish(solver), "."), FileResult::kNotWritten);
    EXPECT_EQ(fs.files.count("kz.htm"), 0u);
    EXPECT_EQ(fs.files["kz_k.htm"], "earlier answer");
    EXPECT_TRUE(fs.pending.empty());
    EXPECT_TRUE(fs.console.empty());
}

TEST_F(PageTest, AnswerPageShowsTheSolutionAndNothingToPlay) {
    const std::vector<std::string> lines = answer_page();
    const std::vector<Field> fields = fields_of(lines);
    ASSERT_EQ(fields.size(), 81u);
    for (int k = 0; k < 81; ++k) {
        EXPECT_EQ(fields[k].value, std::string(" ") + kSolution[k]) << "cell " << k;
        EXPECT_FALSE(fields[k].focus) << "cell " << k;
    }
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find("<form name="), std::string::npos);
        EXPECT_EQ(line.find("nanF"), std::string::npos);
    }
}

}  // namespace
}  // namespace kz
