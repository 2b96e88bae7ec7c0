// Grading puzzle lines from a file: which lines and blocks are puzzles, in
// the forms collections ship, and what is wrong with the others; the grade
// and rounds the ladder gives puzzles kzgen made at known levels, and the
// solving path the explaining output is made from.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "generate/attempt_loop.h"
#include "generate/generator.h"
#include "grade/grade.h"
#include "grade/puzzle_reader.h"
#include "solver/dispatcher.h"
#include "solver/exact_count.h"
#include "solver/solution_count.h"
#include "support/fake_platform.h"
#include "support/fixtures.h"

namespace kz {
namespace {

// Puzzle text runs row by row, nine characters to a row, here and in the other puzzle strings
// below.
const std::string kBlank(81, '.');

// A blank line with digits at (row, column) positions.
std::string with_digits(std::initializer_list<std::pair<int, int>> cells, char digit) {
    // Rows and columns count from 1 and the string from 0, so (3, 9) lands on index 9 * 2 + 8 =
    // 26.
    std::string line = kBlank;
    for (const auto& [r, c] : cells) line[9 * (r - 1) + (c - 1)] = digit;
    return line;
}

// Blanks are written as '0' here because grid_text writes them so, which lets the tests compare
// its result with this string directly.
const std::string kEasy = "003020600900305001001806400008102900700000008006708200002609500800203009005010300";
const std::string kBom = "\xEF\xBB\xBF";
// What grid_text gives for a grid without clues, and so what kBlank's dots read back as.
const std::string kNoClues(81, '0');

// The line in full-width characters: digits from U+FF10, '.' as U+FF0E.
std::string full_width(const std::string& line) {
    // Accepts only digits and '.', and writes three UTF-8 bytes for each: '3' becomes U+FF13, the
    // bytes EF BC 93. A line of 81 characters is therefore 243 bytes long, which shows whether the
    // reader counts characters or bytes.
    std::string wide;
    for (const char ch : line) {
        const unsigned code = ch == '.' ? 0xFF0E : 0xFF10 + static_cast<unsigned>(ch - '0');
        wide += static_cast<char>(0xE0 | code >> 12);
        wide += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        wide += static_cast<char>(0x80 | (code & 0x3F));
    }
    return wide;
}

std::string with_blanks_as_dots(std::string line) {
    std::replace(line.begin(), line.end(), '0', '.');
    return line;
}

// One line of input and what read_puzzle_line must make of it. For a bad line the message must
// match exactly; for a puzzle a null message means that its clues are not compared.
struct LineCase {
    std::string text;
    bool diagonal;
    int kind;
    const char* message;  // for a puzzle: the clues it reads, "" for kEasy's
};

TEST(GradeLines, EachLineIsAPuzzleSkippedOrNamedWhatIsWrong) {
    const std::string easy = kEasy;
    // A full grid of 81 digits, used as a second field that could also be read as a puzzle; the
    // first field has to win.
    const std::string solution = "143527689268931547795846132384679215912358764657214398421763859536192478879485321";
    std::string bad_char = easy;
    // Index 16 is position 17 in the message. Positions count from the start of the line and not
    // of the field, so the same text behind "x " is reported at position 19.
    bad_char[16] = 'x';
    std::string space = easy;
    // The line still has 81 characters but its field only 80, so the space is named as the bad
    // character. In front of a whole puzzle, leading spaces are passed over instead.
    space[0] = ' ';
    std::string row_and_column = with_digits({{3, 1}, {3, 9}}, '5');
    // Adds a pair of 7s at (8, 4) and (2, 4) to the pair of 5s in row 3. With both faults in one
    // grid the message must name the row, which fixes the order of the checks: rows before
    // columns.
    row_and_column[9 * 7 + 3] = '7';
    row_and_column[9 * 1 + 3] = '7';
    const LineCase cases[] = {
        {easy, false, kLinePuzzle, ""},
        {easy + "\r", false, kLinePuzzle, ""},
        {kBlank, false, kLinePuzzle, kNoClues.c_str()},
        {"", false, kLineSkipped, ""},
        {"\r", false, kLineSkipped, ""},
        {"# 81 characters follow", false, kLineSkipped, ""},
        {"#" + easy, false, kLineSkipped, ""},
        {easy.substr(0, 80), false, kLineBad, "line 7: 80 characters, a puzzle has 81"},
        {easy + "0", false, kLineBad, "line 7: 82 characters, a puzzle has 81"},
        {"1", false, kLineBad, "line 7: 1 character, a puzzle has 81"},
        {bad_char, false, kLineBad, "line 7: 'x' at position 17, not a digit or '.'"},
        {space, false, kLineBad, "line 7: byte 0x20 at position 1, not a digit or '.'"},
        {with_digits({{3, 1}, {3, 9}}, '5'), false, kLineBad, "line 7: 5 twice in row 3"},
        {with_digits({{2, 4}, {8, 4}}, '7'), false, kLineBad, "line 7: 7 twice in column 4"},
        {row_and_column, false, kLineBad, "line 7: 5 twice in row 3"},
        // Boxes in reading order: rows 1-3 by columns 4-6 is box 2, rows 4-6
        // by columns 7-9 is box 6.
        {with_digits({{1, 4}, {2, 5}}, '5'), false, kLineBad, "line 7: 5 twice in box 2"},
        {with_digits({{4, 7}, {6, 9}}, '2'), false, kLineBad, "line 7: 2 twice in box 6"},
        {with_digits({{1, 1}, {9, 9}}, '4'), true, kLineBad, "line 7: 4 twice on the main diagonal"},
        {with_digits({{1, 1}, {9, 9}}, '4'), false, kLinePuzzle, nullptr},
        {with_digits({{1, 9}, {9, 1}}, '6'), true, kLineBad, "line 7: 6 twice on the anti-diagonal"},
        {with_digits({{1, 9}, {9, 1}}, '6'), false, kLinePuzzle, nullptr},

        // As files ship them: a byte-order mark, trailing spaces, tabs and
        // carriage returns, lines of spaces only.
        {kBom + easy, false, kLinePuzzle, ""},
        {kBom + easy.substr(0, 80), false, kLineBad, "line 7: 80 characters, a puzzle has 81"},
        {kBom, false, kLineSkipped, ""},
        {easy + " \t  ", false, kLinePuzzle, ""},
        {easy + "\r\r", false, kLinePuzzle, ""},
        {easy + "\xE3\x80\x80", false, kLinePuzzle, ""},  // an ideographic space
        {" \t \r", false, kLineSkipped, ""},
        {"  # indented comment", false, kLineSkipped, ""},
        // The puzzle as one field among others.
        {easy + ":1", false, kLinePuzzle, ""},                              // puzzle:count
        {easy + ":1:" + solution, false, kLinePuzzle, ""},                  // puzzle:count:solution
        {"00015097c6c3 " + with_blanks_as_dots(easy) + "  7.2", false, kLinePuzzle, ""},  // hash puzzle rating
        {easy + "\t3", false, kLinePuzzle, ""},                             // puzzle level
        {easy + "," + solution, false, kLinePuzzle, ""},                    // puzzle,solution: the first
        {"  " + easy, false, kLinePuzzle, ""},
        {"id:" + with_digits({{3, 1}, {3, 9}}, '5'), false, kLineBad, "line 7: 5 twice in row 3"},
        {"x " + bad_char + " 3", false, kLineBad, "line 7: 'x' at position 19, not a digit or '.'"},
        {"puzzle level", false, kLineBad, "line 7: no field of 81 characters among 2 fields"},
        {":,:", false, kLineBad, "line 7: 3 characters, a puzzle has 81"},
        {easy.substr(0, 79) + ":1", false, kLineBad, "line 7: ':' at position 80, not a digit or '.'"},
        // Full-width digits and full stops, counted as characters.
        {full_width(easy), false, kLinePuzzle, ""},
        {full_width(with_blanks_as_dots(easy)), false, kLinePuzzle, ""},
        {kBom + full_width(easy) + " ", false, kLinePuzzle, ""},
        {full_width(easy.substr(0, 80)), false, kLineBad, "line 7: 80 characters, a puzzle has 81"},
        {easy.substr(0, 4) + "\xE3\x81\x82" + easy.substr(5), false, kLineBad, "line 7: '\xE3\x81\x82' at position 5, not a digit or '.'"},
        {easy.substr(0, 2) + "\xFF" + easy.substr(3), false, kLineBad, "line 7: byte 0xff at position 3, not a digit or '.'"},
        {easy.substr(0, 2) + "\xE3\x81" + easy.substr(3), false, kLineBad, "line 7: 82 characters, a puzzle has 81"},
        {easy.substr(0, 6) + "\xC2\x85" + easy.substr(7), false, kLineBad, "line 7: U+0085 at position 7, not a digit or '.'"},
    };
    for (const LineCase& line : cases) {
        SCOPED_TRACE(line.text);
        test::reset_state();
        char message[kMessageCapacity];
        // A known text stands in the buffer, so a bad line for which no message is written fails
        // the comparison instead of matching something left over.
        std::strcpy(message, "unchanged");
        // The 7 is the line number that the expected messages carry.
        const int kind = read_puzzle_line(solver, line.text.data(), static_cast<long>(line.text.size()), 7, line.diagonal, message);
        EXPECT_EQ(kind, line.kind) << message;
        if (kind == kLineBad) { EXPECT_STREQ(message, line.message); }
        // The null test has to come before the comparison, which reads the first character of the
        // message to tell "" (kEasy's clues) from clues spelled out.
        if (kind == kLinePuzzle && line.message != nullptr) {
            EXPECT_EQ(test::grid_text(solver.board.puzzle_grid), *line.message == '\0' ? easy : std::string(line.message));
        }
    }
}

TEST(GradeLines, APuzzleLineFillsTheGridWithDotsAndZerosAsBlanks) {
    test::reset_state();
    std::string line(81, '0');
    // The three changed places are the first cell, a dot among zeros and the last cell, so a shift
    // by one or a cell missed at either end would show.
    line[0] = '1';
    line[1] = '.';
    line[80] = '9';
    char message[kMessageCapacity];
    ASSERT_EQ(read_puzzle_line(solver, line.data(), 81, 1, false, message), kLinePuzzle);
    EXPECT_EQ(test::grid_text(solver.board.puzzle_grid), "1" + std::string(79, '0') + "9");
}

TEST(GradeLines, ALongLineIsMeasuredInCharacters) {
    // 5000 full-width characters are 15000 bytes.
    std::string wide;
    // 5000 / 81 + 1 is 62 copies, 5022 characters or 15066 bytes. The cut to 15000 bytes falls
    // between two characters because each takes three bytes.
    for (int k = 0; k < 5000 / 81 + 1; ++k) wide += full_width(kEasy);
    wide.resize(3 * 5000);
    char message[kMessageCapacity];
    EXPECT_EQ(read_puzzle_line(solver, wide.data(), static_cast<long>(wide.size()), 3, false, message), kLineBad);
    EXPECT_STREQ(message, "line 3: 5000 characters, a puzzle has 81");
    // The reader holds only the start of a longer line: the message says
    // what it counted there.
    const std::string start(kLineHeld, '1');
    // The length given is 10 more than start holds, as it is for a line of which only the
    // beginning was kept, so the call must not read past the first kLineHeld bytes.
    EXPECT_EQ(read_puzzle_line(solver, start.data(), kLineHeld + 10, 3, false, message), kLineBad);
    EXPECT_STREQ(message, "line 3: more than 65536 characters, a puzzle has 81");
}

// What a reader makes of a file's lines: "puzzle LINE CLUES" or the message.
std::vector<std::string> read_file_lines(const std::vector<std::string>& lines, bool diagonal = false,
                                         std::int64_t first_line = 1) {
    PuzzleReader reader(diagonal, first_line);
    std::vector<std::string> found;
    ReadPuzzle item;
    // Takes items until none is ready, since one added line can release several: a puzzle line
    // after a doubtful title brings out the title's message first and then the puzzle.
    auto collect = [&] {
        while (reader.next(item)) {
            if (item.kind == kLineBad) {
                found.push_back(item.message);
            } else {
                found.push_back("puzzle " + std::to_string(item.line_number) + " " + test::grid_text(item.grid));
            }
        }
    };
    for (const std::string& line : lines) {
        reader.add_line(line.data(), static_cast<long>(line.size()));
        collect();
    }
    // Only the end of the file shows that an open block will get no more rows, so what finish()
    // releases has to be collected too. A file of one row gives its "a block of 1 row" message
    // here.
    reader.finish();
    collect();
    return found;
}

// kEasy as nine rows, each laid out by `row`.
std::vector<std::string> easy_rows(const std::function<std::string(const std::string&)>& row) {
    std::vector<std::string> rows;
    // Hands over characters 9r to 9r + 8, one grid row at a time, so a layout function sees only
    // its own nine cells.
    for (int r = 0; r < 9; ++r) rows.push_back(row(kEasy.substr(static_cast<std::size_t>(9 * r), 9)));
    return rows;
}

// Puts the parts one after another, so a title can be given as a list of one line before a block
// of nine.
std::vector<std::string> joined(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

TEST(GradeLines, ABlockOfNineRowsIsAPuzzleNamedByItsFirstRow) {
    const std::string easy_at = " " + kEasy;
    const auto plain = easy_rows([](const std::string& row) { return row; });
    // The book layout: cells spaced, boxes split by '|', bands by rules.
    const auto boxed = easy_rows([](const std::string& row) {
        std::string text = "|";
        // A bar follows every third cell: the row 003020600 becomes "| 0 0 3 | 0 2 0 | 6 0 0 |".
        for (int c = 0; c < 9; ++c) text += std::string(" ") + row[static_cast<std::size_t>(c)] + (c % 3 == 2 ? " |" : "");
        return text;
    });
    std::vector<std::string> book = {"+-------+-------+-------+"};
    for (int r = 0; r < 9; ++r) {
        book.push_back(boxed[static_cast<std::size_t>(r)]);
        if (r % 3 == 2) book.push_back(r == 8 ? "+-------+-------+-------+" : "|-------+-------+-------|");
    }
    const auto wide = easy_rows([](const std::string& row) { return full_width(row) + " "; });
    std::vector<std::string> bad_row = plain;
    bad_row[2][4] = 'x';
    std::vector<std::string> repeated = plain;
    repeated[0][0] = '6';  // a second 6 in row 1
    // The lines of a small file and, in order, what must be found in it; `what` only labels a
    // failure.
    struct Case {
        const char* what;
        std::vector<std::string> lines;
        std::vector<std::string> found;
    };
    const Case cases[] = {
        {"title and nine rows", joined({{"Grid 01"}, plain}), {"puzzle 2" + easy_at}},
        {"two titled blocks", joined({{"Grid 01"}, plain, {"Grid 02"}, plain}), {"puzzle 2" + easy_at, "puzzle 12" + easy_at}},
        {"boxes and rules", joined({{"Puzzle 7:"}, book}), {"puzzle 3" + easy_at}},
        {"full-width rows", joined({{kBom + "# a comment"}, wide}), {"puzzle 2" + easy_at}},
        {"cut short", joined({{plain[0], plain[1], plain[2], plain[3]}, {""}, {kEasy}}),
         {"line 1: a block of 4 rows, a puzzle has 9", "puzzle 6" + easy_at}},
        {"cut short by the end", {plain[0]}, {"line 1: a block of 1 row, a puzzle has 9"}},
        {"a bad row, the rest passed over", joined({bad_row, {kEasy}}),
         {"line 3: 'x' at position 5, not a digit or '.'", "puzzle 10" + easy_at}},
        {"a repeat", joined({{"Grid 03"}, repeated}), {"line 2: 6 twice in row 1"}},
        {"a bad line above no block is reported in order", {"Grid 04", kEasy, "Grid-05"},
         {"line 1: no field of 81 characters among 2 fields", "puzzle 2" + easy_at, "line 3: 7 characters, a puzzle has 81"}},
        {"a broken puzzle line above a block is no title", joined({{kEasy.substr(0, 80)}, plain}),
         {"line 1: 80 characters, a puzzle has 81", "puzzle 2" + easy_at}},
        {"a bad line before an empty line", {"Grid 06", "", plain[0]},
         {"line 1: no field of 81 characters among 2 fields", "line 3: a block of 1 row, a puzzle has 9"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Whole lists are compared, so an item that is missing, extra or out of order fails as
        // well as a wrong text.
        EXPECT_EQ(read_file_lines(c.lines), c.found);
    }
}

TEST(GradeLines, LineNumbersGoPastTwoToThe31st) {
    // The largest 32-bit signed value. Numbering starts here, so the very next line already needs
    // the wider type in the reader, its messages and the grade line.
    const std::int64_t last_int = 2147483647;
    EXPECT_EQ(read_file_lines({kEasy, "x", kEasy}, false, last_int),
              (std::vector<std::string>{"puzzle 2147483647 " + kEasy, "line 2147483648: 1 character, a puzzle has 81",
                                        "puzzle 2147483649 " + kEasy}));
    PuzzleReader reader(false, last_int);
    // An empty line gives no puzzle but still counts, or later numbers would no longer match the
    // file.
    reader.add_line("", 0);
    EXPECT_EQ(reader.next_line(), last_int + 1);
    // Only the two fields set below differ from zero; the grade stays 0, which is printed as
    // "singles".
    GradeResult result{};
    result.solutions = 1;
    result.placed = 81;
    char text[kLineCapacity];
    format_grade_line(last_int + 1, result, text, sizeof text);
    EXPECT_STREQ(text, "2147483648\t0\t1\tsingles\t0\t0\t0\t0\tsolved\n");
    // The longest line number there can be, 19 digits, must still fit in kLineCapacity together
    // with the other columns.
    format_grade_line(INT64_MAX, result, text, sizeof text);
    EXPECT_STREQ(text, "9223372036854775807\t0\t1\tsingles\t0\t0\t0\t0\tsolved\n");
}

// Shared by the tests below and refilled by each grade_line call, so it describes the puzzle
// graded last; whatever is needed from it must be read or copied before the next call.
SolvePathLog path_log;

// Runs a line the whole way: reset, read into the solver's grid, then grade from that grid, which
// is why the order matters. The path goes to path_log and the solver keeps its final state for the
// caller to inspect. The check is an EXPECT because googletest's ASSERT macros cannot be used in a
// function that returns a value.
GradeResult grade_line(const std::string& line, bool diagonal, bool removals = false) {
    test::reset_state();
    char message[kMessageCapacity];
    EXPECT_EQ(read_puzzle_line(solver, line.data(), static_cast<long>(line.size()), 1, diagonal, message), kLinePuzzle) << message;
    GradeResult result;
    grade_puzzle(solver, diagonal, removals, path_log, result);
    return result;
}

std::string puzzle_text() { return test::grid_text(solver.board.puzzle_grid); }

// The clues are text indexed from 0 and the solution a grid indexed from 1, so cell (r, c) of the
// solution belongs to clues[9 * (r - 1) + c - 1].
struct MadePuzzle {
    std::string clues;
    int solution[10][10];
};

// The puzzle kzgen accepts for a switch at a clock second.
MadePuzzle make_with_kzgen(const char* sw, int h, int m, int s) {
    test::reset_state();
    fake::reset();
    // The clock is packed into one number with three digits each for minutes and seconds: 13:45:07
    // is 13045007. A result above 0 means that an attempt was accepted.
    EXPECT_GT(make_puzzle_at(generator, test::parsed_switch(sw), h * 1000000 + m * 1000 + s), 0) << sw << " accepted no attempt";
    MadePuzzle made{};
    made.clues = puzzle_text();
    // Copied out because the next reset or attempt reuses the solver's board.
    std::memcpy(made.solution, solver.board.solution_grid, sizeof made.solution);
    return made;
}

// A switch, the clock time to run it at and the grade expected. The character after the slash
// tells the kind: the tests treat '2' as diagonal.
struct KnownLevel {
    const char* sw;
    int h, m, s;
    int grade;
};

// kzgen accepts a technique puzzle of level L when a round of exactly L was
// needed; the grade is the hardest level of the solve, here the same.
const KnownLevel kKnownLevels[] = {
    {"/11", 13, 45, 7, kGradeSingles}, {"/21", 13, 45, 7, kGradeSingles},
    {"/12", 0, 0, 1, 1},  {"/22", 0, 0, 2, 1},
    {"/13", 0, 0, 0, 2},  {"/23", 0, 0, 0, 2},
    {"/14", 0, 0, 0, 3},  {"/24", 0, 0, 0, 3},
    {"/15", 0, 0, 0, 4},  {"/25", 0, 0, 0, 4},
    {"/16", 0, 0, 0, kGradeGuess}, {"/26", 0, 0, 0, kGradeGuess},
};

// The puzzles of kKnownLevels, made once for the suite.
const MadePuzzle& known_puzzle(int index) {
    // Built on the first call and kept from then on. That first call runs the generator and so
    // overwrites the solver's state, which is why the tests fetch their puzzle before they call
    // grade_line. The index is not checked.
    static const std::vector<MadePuzzle> made = [] {
        std::vector<MadePuzzle> all;
        for (const KnownLevel& known : kKnownLevels) all.push_back(make_with_kzgen(known.sw, known.h, known.m, known.s));
        return all;
    }();
    return made[static_cast<std::size_t>(index)];
}

TEST(GradePuzzles, KzgenPuzzlesGradeAtTheLevelTheyWereAcceptedAt) {
    for (int index = 0; index < static_cast<int>(std::size(kKnownLevels)); ++index) {
        const KnownLevel& known = kKnownLevels[index];
        SCOPED_TRACE(known.sw);
        const MadePuzzle& made = known_puzzle(index);
        const bool diagonal = known.sw[1] == '2';
        const GradeResult result = grade_line(made.clues, diagonal);
        EXPECT_EQ(result.grade, known.grade);
        EXPECT_EQ(result.solutions, 1);
        EXPECT_EQ(result.placed, 81);
        EXPECT_EQ(result.clues, 81 - static_cast<int>(std::count(made.clues.begin(), made.clues.end(), '0')));
        int rounds = 0;
        for (int level = 1; level <= 4; ++level) {
            rounds += result.rounds_at_level[level];
            // A grade from 0 to 4 is the hardest level used, so no round may be counted above it.
            // A puzzle that needs a guess is left out because it may have used rounds of any level
            // first.
            if (known.grade <= 4 && level > known.grade) { EXPECT_EQ(result.rounds_at_level[level], 0) << level; }
        }
        if (known.grade >= 1 && known.grade <= 4) { EXPECT_GT(result.rounds_at_level[known.grade], 0); }
        if (known.grade == kGradeSingles) { EXPECT_EQ(rounds, 0); }
        EXPECT_EQ(rounds, solver.technique_rounds) << "the log counts the rounds the solver counts";
        // The record is left as kzgen's for a puzzle of that grade.
        EXPECT_EQ(puzzle_text(), made.clues);
        // Solving fills cells, so this and the comparison of the clues check that the puzzle is
        // back as it was read.
        EXPECT_EQ(solver.board.clue_count, result.clues);
        using enum PuzzleType;
        // Both tables are indexed by the grade: 0 is easy, 1 to 4 share the technique type and 5
        // is the guess. A change in the grade constants would have to be followed here.
        const PuzzleType ordinary[] = {kOrdinaryEasy, kOrdinaryTechnique, kOrdinaryTechnique, kOrdinaryTechnique,
                                       kOrdinaryTechnique, kOrdinaryGuess};
        const PuzzleType diagonals[] = {kDiagonalEasy, kDiagonalTechnique, kDiagonalTechnique, kDiagonalTechnique,
                                        kDiagonalTechnique, kDiagonalGuess};
        EXPECT_EQ(solver.puzzle_type, (diagonal ? diagonals : ordinary)[known.grade]);
        EXPECT_EQ(solver.difficulty_level, known.grade >= 1 && known.grade <= 4 ? known.grade : 0);
    }
}

TEST(GradePuzzles, ALevelOnePuzzleMayNeedAHarderLevelToo) {
    // kzgen's /12 at 00:00:00 needed a round of level 1, and also one of
    // level 2: its grade is the harder one.
    const MadePuzzle made = make_with_kzgen("/12", 0, 0, 0);
    // kKnownLevels takes /12 one second later for this reason: its test allows no round above the
    // expected grade, and this puzzle has one.
    const GradeResult result = grade_line(made.clues, false);
    EXPECT_GT(result.rounds_at_level[1], 0);
    EXPECT_EQ(result.grade, 2);
    EXPECT_GT(result.rounds_at_level[2], 0);
}

// Only a puzzle with one solution is solved and graded; the others get "-"
// in the grade and rounds columns, and an explained path of one line.
TEST(GradePuzzles, PuzzlesWithoutOneSolutionAreNotSolved) {
    const std::string solved = "534678912672195348198342567859761423426853791713924856961537284287419635345286179";
    const std::string level1 = "003502700000060000800704006026000450700000008018000960400307009000050000001208500";
    struct Case {
        std::string line;
        bool diagonal;
        int solutions;
        const char* grade_line;  // for line 7
        const char* path_end;
    };
    std::string no_solution = kBlank;  // row 1 forces a 9 at (1, 9); column 9 has one
    // Nine clues without a repeat, so the line reads as a puzzle and only the count of solutions
    // can reject it.
    no_solution.replace(0, 8, "12345678");
    no_solution[9 * 4 + 8] = '9';
    // Two solutions: (4, 6) and (5, 9) hold 1, (4, 9) and (5, 6) hold 3;
    // the two digits can swap.
    std::string two = solved;
    // The four cells form a rectangle in rows 4 and 5, columns 6 and 9, and each column's pair
    // lies within one box. Swapping 1 and 3 therefore keeps every row, column and box valid, and
    // 77 clues remain.
    for (int k : {9 * 3 + 5, 9 * 3 + 8, 9 * 4 + 5, 9 * 4 + 8}) two[k] = '0';
    // Eight clues whose diagonal count once took minutes.
    const std::string sparse = "000000010000500200000000000080000000000050000000000000050000002000000000002000000";
    const Case cases[] = {
        {solved, false, 1, "7\t81\t1\tsingles\t0\t0\t0\t0\tsolved\n", "  solved\n"},
        {kBlank, false, 2, "7\t0\t2+\t-\t-\t-\t-\t-\t-\n", "  not solved: two or more solutions\n"},
        {no_solution, false, 0, "7\t9\t0\t-\t-\t-\t-\t-\t-\n", "  not solved: no solution\n"},
        {two, false, 2, "7\t77\t2+\t-\t-\t-\t-\t-\t-\n", "  not solved: two or more solutions\n"},
        {sparse, true, 2, "7\t8\t2+\t-\t-\t-\t-\t-\t-\n", "  not solved: two or more solutions\n"},
        {sparse, false, 2, "7\t8\t2+\t-\t-\t-\t-\t-\t-\n", "  not solved: two or more solutions\n"},
    };
    char text[kLineCapacity];
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line + (c.diagonal ? " diagonal" : ""));
        // A graded puzzle first fills the log, which the next one must not show.
        const GradeResult before = grade_line(level1, false);
        // These have to hold first: were the log empty already, the zero counts checked at the end
        // of the loop would prove nothing.
        ASSERT_EQ(before.grade, 1);
        ASSERT_GT(path_log.step_count, 0);
        const GradeResult result = grade_line(c.line, c.diagonal);
        EXPECT_EQ(result.solutions, c.solutions);
        // Ungraded and "not exactly one solution" must go together in both directions. A count of
        // 2 stands for two or more and is printed as "2+".
        EXPECT_EQ(result.grade == kGradeUngraded, c.solutions != 1);
        format_grade_line(7, result, text, sizeof text);
        EXPECT_STREQ(text, c.grade_line);
        format_path_end(path_log, result, text, sizeof text);
        EXPECT_STREQ(text, c.path_end);
        if (c.solutions != 1) {
            // No solve took place, so the steps and rounds of the level 1 puzzle must have been
            // cleared from the log.
            EXPECT_EQ(path_log.step_count, 0);
            EXPECT_EQ(path_log.rounds_at_level[1], 0);
        }
    }
}

// The logged path against the answer: each placement is the answer's digit,
// no ladder step removes the answer's digit, every blank is placed once, and
// the ladder steps are the rounds that were counted.
void expect_path_follows_answer(const MadePuzzle& made, const GradeResult& result) {
    // placed counts the placements in each cell. rounds is indexed by level from 1 to 4, so its
    // element 0 stays unused.
    int placed[10][10] = {};
    int rounds[5] = {};
    int trial_steps = 0;
    // A log that lost steps cannot account for each blank. The ASSERT leaves only this helper, and
    // the calling test goes on with its next puzzle.
    ASSERT_FALSE(path_log.steps_lost);
    for (int i = 0; i < path_log.step_count; ++i) {
        const SolvePathLog::Step& step = path_log.steps[i];
        // A negative ladder_index marks a placement; any other value is a technique step and an
        // index into kTechniqueLadder.
        if (step.ladder_index < 0) {
            EXPECT_EQ(step.digit, made.solution[step.row][step.col]) << "step " << i + 1;
            ++placed[step.row][step.col];
            trial_steps += step.placed_how == kPlacedByTrial;
            continue;
        }
        // Stops before the index is used on the table, where a wrong one would read outside it.
        ASSERT_LT(step.ladder_index, kTechniqueLadderSize);
        EXPECT_EQ(step.level, kTechniqueLadder[step.ladder_index].level);
        ++rounds[step.level];
        EXPECT_GT(step.removals, 0) << "step " << i + 1;
        // The removals of all steps share three parallel arrays, and a step owns the stretch from
        // first_removal on. With first_removal 4 and removals 2 it owns entries 4 and 5. They can
        // be checked only if the puzzle was graded with removals kept.
        for (int n = step.first_removal; n < step.first_removal + step.removals; ++n) {
            const int r = path_log.removal_row[n], c = path_log.removal_col[n];
            EXPECT_NE(path_log.removal_digit[n], made.solution[r][c]) << "step " << i + 1 << " removes the answer";
        }
    }
    for (int r = 1; r <= 9; ++r) {
        // A blank must be placed exactly once and a clue not at all, so both a skipped cell and a
        // double placement fail.
        for (int c = 1; c <= 9; ++c) EXPECT_EQ(placed[r][c], made.clues[9 * (r - 1) + c - 1] == '0' ? 1 : 0);
    }
    for (int level = 1; level <= 4; ++level) EXPECT_EQ(rounds[level], result.rounds_at_level[level]);
    // A puzzle graded as a guess has exactly one placement by trial in its path, and the others
    // have none.
    EXPECT_EQ(trial_steps, result.grade == kGradeGuess ? 1 : 0);
}

TEST(GradePuzzles, TheLoggedPathFollowsTheAnswerAndKeepingRemovalsChangesNothing) {
    for (int index = 0; index < static_cast<int>(std::size(kKnownLevels)); ++index) {
        const KnownLevel& known = kKnownLevels[index];
        SCOPED_TRACE(known.sw);
        const MadePuzzle& made = known_puzzle(index);
        const bool diagonal = known.sw[1] == '2';
        const GradeResult plain = grade_line(made.clues, diagonal, false);
        // Saved now because the second grading overwrites path_log.
        const int plain_steps = path_log.step_count;
        const GradeResult traced = grade_line(made.clues, diagonal, true);
        EXPECT_EQ(traced.grade, plain.grade);
        EXPECT_EQ(traced.placed, plain.placed);
        EXPECT_EQ(path_log.step_count, plain_steps);
        // The log at this point is that of the second grading, the one that kept the removals
        // which the helper looks through.
        expect_path_follows_answer(made, traced);
    }
}

TEST(GradeOutput, GradeLineColumns) {
    GradeResult result{};
    result.clues = 24;
    result.solutions = 1;
    result.grade = 2;
    result.rounds_at_level[1] = 3;
    result.rounds_at_level[2] = 1;
    result.placed = 81;
    char text[kLineCapacity];
    format_grade_line(12, result, text, sizeof text);
    EXPECT_STREQ(text, "12\t24\t1\t2\t3\t1\t0\t0\tsolved\n");
    // With other than one solution the stop column is "-" even though 81 cells are placed. The
    // rounds are still printed, because the dashes in those columns belong to kGradeUngraded and
    // not to kGradeNone.
    result.solutions = 2;
    result.grade = kGradeNone;
    format_grade_line(3, result, text, sizeof text);
    EXPECT_STREQ(text, "3\t24\t2+\tnone\t3\t1\t0\t0\t-\n");
    result.solutions = 0;
    result.grade = kGradeGuess;
    format_grade_line(3, result, text, sizeof text);
    EXPECT_STREQ(text, "3\t24\t0\tguess\t3\t1\t0\t0\t-\n");
    EXPECT_STREQ(grade_name(kGradeSingles), "singles");
    EXPECT_STREQ(kGradeHeader, "line\tclues\tsolutions\tgrade\tlevel1\tlevel2\tlevel3\tlevel4\tstop\n");
}

// A puzzle whose count gave up is not reported as a count: the solutions
// column reads "?", the stop column and the explained path say why.
TEST(GradeOutput, ACountThatGaveUpIsNoCount) {
    GradeResult result{};
    result.clues = 15;
    result.solutions = kNotCounted;
    result.grade = kGradeUngraded;
    char text[kLineCapacity];
    format_grade_line(4, result, text, sizeof text);
    EXPECT_STREQ(text, "4\t15\t?\t-\t-\t-\t-\t-\tnot counted\n");
    // path_log may hold the path of an earlier test here, so the expected text has to come from
    // the result alone.
    format_path_end(path_log, result, text, sizeof text);
    EXPECT_EQ(std::string(text), "  not solved: the count of its solutions gave up after " + std::to_string(kCountNodeBudget) +
                                     " search nodes\n");
}

// The last column tells a puzzle the ladder cannot grade from one it never
// reached: stuck inside the trial's window, or outside it, or out of passes.
TEST(GradeOutput, TheStopColumnSaysWhyTheSolveStopped) {
    struct Case {
        int solutions, placed;
        TrialResult trial_result;
        bool pass_limit;
        const char* stop;
    };
    using enum TrialResult;
    // The values 34, 35, 55 and 56 sit on both sides of the trial's window, whose ends 35 and 55
    // belong to it. Being outside it is not the reason given when the trial has decided a digit
    // (60) or the passes ran out (70).
    const Case cases[] = {
        {1, 81, kUndecided, false, "solved"},   {1, 81, kDecided, false, "solved"},
        {1, 40, kUndecided, false, "stuck 40"}, {1, 35, kUndecided, false, "stuck 35"}, {1, 55, kUndecided, false, "stuck 55"},
        {1, 60, kDecided, false, "stuck 60"},  // the trial placed one digit, then stuck again
        {1, 34, kUndecided, false, "trial window 34"}, {1, 56, kUndecided, false, "trial window 56"},
        {1, 0, kUndecided, false, "trial window 0"},
        {1, 70, kUndecided, true, "pass limit 70"},
        {2, 77, kUndecided, false, "-"},        {2, 81, kDecided, false, "-"},   {0, 12, kUndecided, false, "-"},
    };
    char text[kLineCapacity];
    for (const Case& c : cases) {
        GradeResult result{};
        result.solutions = c.solutions;
        result.placed = c.placed;
        result.trial_result = c.trial_result;
        result.pass_limit = c.pass_limit;
        result.grade = c.placed == 81 ? kGradeGuess : kGradeNone;
        // The returned length is taken as the end of the text, so a wrong count would cut off the
        // newline or add bytes and fail the comparison.
        const int n = format_grade_line(1, result, text, sizeof text);
        const std::string line(text, static_cast<std::size_t>(n));
        // Keeps what follows the last tab, such as "stuck 40" and its newline, so the other
        // columns do not matter here.
        EXPECT_EQ(line.substr(line.rfind('\t') + 1), std::string(c.stop) + "\n") << c.placed;
    }
    // Two public puzzles of one solution that the ladder does not finish:
    // one stuck where the trial ran and decided nothing, one stuck before
    // the trial's window.
    const std::pair<std::string, const char*> graded[] = {
        {".4..5..67...1...4....2.....1..8..3........2...6...........4..5.3.....8..2........", "stuck 38"},
        {"....14....3....2...7..........9...3.6.1.............8.2.....1.4....5.6.....7.8...", "trial window 32"},
    };
    for (const auto& [line, stop] : graded) {
        const GradeResult result = grade_line(line, false);
        EXPECT_EQ(result.grade, kGradeNone);
        format_grade_line(1, result, text, sizeof text);
        // The tab in front makes the match cover the whole last column and not just the end of a
        // longer text.
        EXPECT_TRUE(std::string(text).ends_with(std::string("\t") + stop + "\n")) << text;
    }
}

TEST(GradeOutput, PathStepsNameTheSingleOrTheLadderStepAndItsRemovals) {
    SolvePathLog log{};
    // The values follow the order of the members in Step: ladder index, level, row, column, digit,
    // how it was placed, first removal and number of removals come first. A member added among
    // them would shift the rest.
    log.steps[0] = {-1, 0, 2, 5, 3, kPlacedHiddenInRow, 0, 0, 0, 0, 0, -1};
    log.steps[1] = {1, 1, 0, 0, 0, 0, 0, 3, 0, 0, 0, -1};
    log.steps[2] = {-1, 0, 4, 5, 6, kPlacedByTrial, 3, 0, 0, 0, 0, -1};
    log.steps[3] = {-1, 0, 9, 1, 8, kPlacedHiddenOnAntiDiagonal, 3, 0, 0, 0, 0, -1};
    // Two removals of 5 and then one of 7: cells that lose the same digit are listed together
    // after it, and a comma starts the next digit.
    const int rows[] = {1, 2, 3}, cols[] = {4, 4, 3}, digits[] = {5, 5, 7};
    for (int n = 0; n < 3; ++n) {
        log.removal_row[n] = rows[n];
        log.removal_col[n] = cols[n];
        log.removal_digit[n] = digits[n];
    }
    log.removal_count = 3;
    log.step_count = 4;
    const char* expected[] = {
        "  1 hidden single in row: r2c5 = 3\n",
        "  2 locked_row (level 1): removes 5 from r1c4 r2c4, 7 from r3c3\n",
        "  3 trial: r4c5 = 6 (the other digit gets stuck)\n",
        "  4 hidden single on the anti-diagonal: r9c1 = 8\n",
    };
    char text[kLineCapacity];
    for (int i = 0; i < 4; ++i) {
        // Steps are indexed from 0 but numbered from 1 in the text, so index 0 prints as step 1.
        format_path_step(log, i, text, sizeof text);
        EXPECT_STREQ(text, expected[i]);
    }
}

TEST(GradeOutput, PathEndSaysWhySolveStopped) {
    // Left empty on purpose of the cases: each closing line must follow from the result alone.
    SolvePathLog log{};
    struct Case {
        int placed;
        TrialResult trial_result;
        bool pass_limit;
        const char* text;
    };
    using enum TrialResult;
    // Two cases stop at 40 cells and differ only in the trial's result, so that must choose the
    // wording. At 77 the window is the reason, while at 70 the used-up passes come before it.
    const Case cases[] = {
        {81, kUndecided, false, "  solved\n"},
        {77, kUndecided, false, "  stuck with 77 of 81 cells placed: the trial runs only with 35 to 55 cells placed\n"},
        {40, kUndecided, false, "  stuck with 40 of 81 cells placed: no two-candidate cell is decided by the trial\n"},
        {40, kAmbiguous, false, "  stuck with 40 of 81 cells placed: both digits of a two-candidate cell finish the grid\n"},
        {60, kDecided, false, "  stuck with 60 of 81 cells placed: the trial decided one digit, and the solve after it is stuck again\n"},
        {70, kUndecided, true, "  stuck with 70 of 81 cells placed: the solve loop used up its passes\n"},
    };
    char text[kLineCapacity];
    for (const Case& c : cases) {
        GradeResult result{};
        result.placed = c.placed;
        result.trial_result = c.trial_result;
        result.pass_limit = c.pass_limit;
        // solutions stays 0 in these cases, yet the lines speak of being solved or stuck. The "not
        // solved" wording is expected in the other tests where the grade is kGradeUngraded, which
        // is not set here.
        result.grade = c.placed == 81 ? 1 : kGradeNone;
        format_path_end(log, result, text, sizeof text);
        EXPECT_STREQ(text, c.text);
    }
}

}  // namespace
}  // namespace kz
