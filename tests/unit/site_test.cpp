// kzsite's core: dates, the command line, the manifest, and the solving
// path each puzzle's hints and puzzle.json are made from.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/published_puzzle.h"
#include "site/dates.h"
#include "site/manifest.h"
#include "site/site_options.h"
#include "site/site_pages.h"
#include "site/site_puzzle.h"
#include "support/fake_platform.h"
#include "support/fixtures.h"

namespace kz::site {
namespace {

// Day numbers count from 1970-01-01 as 0 and run negative before it; weekdays count from Sunday as
// 0. The early dates pin the rounding of negative numbers: -25508 + 4 is -25504, whose remainder
// by 7 must come out as 4, while C++'s own % gives -3.
TEST(SiteDates, TextDayNumbersAndWeekdays) {
    struct Case {
        const char* text;
        DayNumber n;
        int weekday;
    };
    const Case cases[] = {
        {"1970-01-01", 0, 4},      {"1969-12-31", -1, 3},      {"2000-02-29", 11016, 2},
        {"2027-01-01", 20819, 5},  {"2028-02-29", 21243, 2},   {"1900-03-01", -25508, 4},
    };
    for (const Case& c : cases) {
        // The starting value is none of the expected numbers, so a parse that reports success
        // without storing a day fails the comparison below.
        DayNumber n = 12345;
        ASSERT_TRUE(parse_date(c.text, n)) << c.text;
        EXPECT_EQ(n, c.n) << c.text;
        EXPECT_EQ(date_text(n), c.text);
        EXPECT_EQ(weekday(n), c.weekday) << c.text;
    }
    // Every day of four centuries goes there and back.
    for (DayNumber n = day_number(1900, 1, 1); n < day_number(2300, 1, 1); ++n) {
        // ASSERT ends the test at the first bad day; with EXPECT one calendar mistake could report
        // on a large part of the 146097 days walked.
        DayNumber back = 0;
        ASSERT_TRUE(parse_date(date_text(n), back)) << n;
        ASSERT_EQ(back, n);
    }
    // 1900 is divisible by 100 but not by 400, so it has no 29 February, whereas 2000 has one
    // above. 1899-12-31 is a real date refused for lying before 1900. The others break the month
    // or day range or the exact ten-character form.
    for (const char* bad : {"2027-02-29", "1900-02-29", "2027-13-01", "2027-00-10", "2027-04-31", "1899-12-31",
                            "2027-1-01", "2027/01/01", "2027-01-01 ", "", "20270101x"}) {
        DayNumber n = 0;
        EXPECT_FALSE(parse_date(bad, n)) << bad;
    }
}

ParseResult parse(const std::vector<std::string>& args, SiteOptions& o, std::string& error) {
    // The parser gets an argv as main would, program name first. The pointers borrow from args,
    // which outlives the call. The options record is passed on as it is, so a test wanting
    // defaults must hand in a fresh one.
    std::vector<const char*> argv{"kzsite"};
    for (const std::string& a : args) argv.push_back(a.c_str());
    return parse_site_options(static_cast<int>(argv.size()), argv.data(), o, error);
}

TEST(SiteOptions, DefaultsAndEveryForm) {
    SiteOptions o;
    std::string error;
    ASSERT_EQ(parse({}, o, error), ParseResult::kRun) << error;
    EXPECT_FALSE(o.have_from);
    EXPECT_EQ(o.days, 7);
    EXPECT_EQ(o.levels, (std::vector<std::string>{"/11", "/13", "/15"}));
    EXPECT_EQ(o.lang, "ja");

    SiteOptions p;
    // Covers the ways a value can be given: joined to a short option (-j3), after an equals sign,
    // and as the next argument. The level list is split at its comma and keeps the order given,
    // not a sorted one.
    ASSERT_EQ(parse({"-j3", "--from=2027-01-01", "--days", "31", "--levels", "/2133,/16", "--out", "site", "--title",
                     "Daily", "--lang", "en", "--force", "-q"},
                    p, error),
              ParseResult::kRun)
        << error;
    EXPECT_EQ(p.jobs, 3);
    EXPECT_EQ(date_text(p.from), "2027-01-01");
    EXPECT_EQ(p.days, 31);
    EXPECT_EQ(p.levels, (std::vector<std::string>{"/2133", "/16"}));
    EXPECT_TRUE(p.have_levels && p.have_title && p.have_lang && p.force && p.quiet);
    EXPECT_EQ(p.out, "site");
    EXPECT_EQ(p.title, "Daily");

    SiteOptions h;
    // Help is reported even after a valid option has been read.
    EXPECT_EQ(parse({"--days", "2", "--help"}, h, error), ParseResult::kHelp);
    EXPECT_EQ(parse({"--version"}, h, error), ParseResult::kVersion);
}

// A solution grid (its long diagonals repeat digits) with its digits
// renamed by `shift`: another solution grid.
std::string grid(int shift) {
    std::string s = "927415836346827195815936724253679481184253967769148253498561372632794518571382649";
    // The digits turn in a ring: with shift 1 a 9 becomes (8 + 1) % 9 = 0, which is written as 1.
    // Renaming keeps every row, column and box free of repeats, and shifts 0 to 3 give four
    // different grids.
    for (char& c : s) c = static_cast<char>('1' + (c - '1' + shift) % 9);
    return s;
}

Manifest two_dates() {
    Manifest m;
    m.title = "数字 \"quoted\"";
    m.lang = "en";
    m.levels = {"/11", "/15"};
    for (int d = 0; d < 2; ++d) {
        ManifestDate date{day_number(2027, 1, 30 + d), {}};
        for (int k = 0; k < 2; ++k) {
            // Shifts 0 to 3, one per puzzle, since the manifest refuses a solution grid used
            // twice.
            const std::string solution = grid(d * 2 + k);
            std::string clues = solution;
            // Blanks the 41 cells with an even index and leaves 40 clues. Every clue string
            // therefore starts with 0, which the edit for clues that do not match their solution
            // relies on.
            for (int c = 0; c < 81; c += 2) clues[c] = '0';
            // The four seconds differ as well: 5 and 86399 on the first date, 6 and 86398 on the
            // second. The edits below look for them as times, such as 00:00:06.
            date.puzzles.push_back({m.levels[k], k == 0 ? 5 + d : 86399 - d, clues, solution, k == 0 ? "singles" : "4"});
        }
        m.dates.push_back(date);
    }
    return m;
}

TEST(SiteManifest, RoundTripsAndNamesWhatIsWrong) {
    const Manifest m = two_dates();
    const std::string text = manifest_text(m);
    Manifest back;
    std::string error;
    ASSERT_TRUE(parse_manifest(text, back, error)) << error;
    // Writing the parsed manifest again and comparing the texts covers every field the text holds,
    // with no field-by-field comparison to keep up to date.
    EXPECT_EQ(manifest_text(back), text);
    EXPECT_EQ(back.title, m.title);
    EXPECT_EQ(back.dates[1].puzzles[1].second, 86398);
    EXPECT_NE(text.find("\"date\": \"2027-01-31\""), std::string::npos);
    EXPECT_NE(text.find("\"second\": \"23:59:59\""), std::string::npos);

    // Each case edits the text (every occurrence of each `from`) and names
    // what the error must say.
    struct Bad {
        // Serves both as the label of the case and as the words the error must contain.
        std::string what;
        std::vector<std::pair<std::string, std::string>> edits;
    };
    // Takes the same number as grid(): 3 is the second date's second puzzle.
    const auto clues = [&](int n) { return m.dates[n / 2].puzzles[n % 2].clues; };
    const std::string title = "\"title\": \"数字 \\\"quoted\\\"\"";
    // The edits match the writer's exact spacing and line breaks, so a change of layout means
    // changing them too. The last case swaps in the clues along with the solution; otherwise the
    // puzzle's clues would disagree with its new solution and the case would no longer be about
    // the repeated grid alone.
    const Bad bads[] = {
        {"not valid JSON", {{"\"format\": 1,", "\"format\": 1"}}},
        {"format 1", {{"\"format\": 1", "\"format\": \"1\""}}},
        {"\"levels\"", {{"\"/11\",\n  \"/15\"", "\"11\", \"/15\""}}},
        {"not after", {{"2027-01-31", "2027-01-30"}}},
        {"no date", {{"2027-01-31", "2027-02-30"}}},
        {"one puzzle per level", {{"\"levels\": [", "\"levels\": [\"/12\","}}},
        {"second HH:MM:SS", {{"\"00:00:06\"", "\"00:00:6\""}}},
        {"grade", {{"\"grade\": \"4\"", "\"grade\": \"5\""}}},
        {"do not match", {{"\"clues\": \"0", "\"clues\": \"1"}}},
        // The title is held to the one title check.
        {"the title \"\\u{0000}\" holds the control character U+0000", {{title, "\"title\": \"\\u0000\""}}},
        {"the title \"a\\nb\" holds the control character U+000A", {{title, "\"title\": \"a\\nb\""}}},
        {"the title \"x\\u{FFFF}\" holds the noncharacter U+FFFF", {{title, "\"title\": \"x\\uffff\""}}},
        {"the title \"\" is empty", {{title, "\"title\": \"\""}}},
        // The first two digits of a solution swapped: its columns repeat them.
        {"/11: the solution is not a solution grid", {{grid(0), grid(0).substr(1, 1) + grid(0).substr(0, 1) + grid(0).substr(2)}}},
        // The grids repeat digits on the long diagonals.
        {"/25: the solution is not a solution grid with both diagonals", {{"\"/15\"", "\"/25\""}}},
        {"/15: the grade 1 is not one of its switch's level", {{"\"grade\": \"4\"", "\"grade\": \"1\""}}},
        {"/11: the grade 2 is not one of its switch's level", {{"\"grade\": \"singles\"", "\"grade\": \"2\""}}},
        {"date 2027-01-31: /11: the second 00:00:05 is another date's too", {{"\"00:00:06\"", "\"00:00:05\""}}},
        {"date 2027-01-31: /15: the solution grid is another puzzle's too", {{grid(3), grid(2)}, {clues(3), clues(2)}}},
    };
    for (const Bad& b : bads) {
        std::string broken = text;
        for (const auto& [from, to] : b.edits) {
            std::size_t at = broken.find(from);
            // An edit that finds nothing would leave the manifest valid and the case would test
            // nothing.
            ASSERT_NE(at, std::string::npos) << b.what;
            // The search goes on behind the inserted text because a replacement may contain what
            // it replaces: the levels edit puts its own search text back, and starting over would
            // never end.
            for (; at != std::string::npos; at = broken.find(from, at + to.size())) broken.replace(at, from.size(), to);
        }
        Manifest out;
        // Cleared so that a message left by the previous case cannot satisfy this one.
        error.clear();
        EXPECT_FALSE(parse_manifest(broken, out, error)) << b.what;
        EXPECT_NE(error.find(b.what), std::string::npos) << "expected '" << b.what << "' in: " << error;
    }
}

// The path is the recording solve's own: its placements are kzgen's hints
// in their order, they fill the clues up to the solution, no removal takes
// a digit of the solution, and every technique round has its pattern, on
// cells still empty then (a /15 and a /14 puzzle have wings, fish and
// subsets; the diagonal ones the diagonal XY-wing and both pair scans
// through the diagonals).
TEST(SitePuzzle, PathIsTheHintsSolveWithSoundSteps) {
    struct Case {
        const char* sw;
        int second;
        const char* grade;
        const char* round;  // a technique round the path has, or ""
    };
    const Case cases[] = {{"/11", 7, "singles", ""},          {"/12", 43205, "1", ""},
                          {"/14", 43205, "3", ""},            {"/15", 3, "4", ""},
                          {"/16", 43205, "guess", ""},        {"/2133", 630, "singles", ""},
                          {"/23", 4, "4", "xy_wing_anti_diagonal"}, {"/23", 1, "2", "diagonal_pair_line"},
                          {"/25", 2, "4", "diagonal_pair_cross"}};
    for (const Case& c : cases) {
        fake::reset();
        test::reset_state();
        const SitePuzzle p = make_site_puzzle(generator, c.sw, c.second);
        ASSERT_TRUE(p.made) << c.sw;
        EXPECT_EQ(p.grade, c.grade) << c.sw;
        // The digit after the slash tells the diagonal switches: 2 in /2133, /23 and /25.
        EXPECT_EQ(p.diagonal, c.sw[1] == '2') << c.sw;

        // The path is replayed on a copy of the clues, so each check sees the grid as it stands at
        // that step.
        std::string grid = p.clues;
        std::vector<int> placed;
        std::set<std::string> rounds;
        for (const PathStep& step : p.path) {
            if (step.placement) {
                // Rows and columns count from 1 and the strings from 0: row 5, column 3 is index
                // 38, and a 7 placed there is recorded as 387.
                const int k = (step.row - 1) * 9 + step.col - 1;
                EXPECT_EQ(grid[k], '0') << c.sw << " places twice at " << k;
                grid[k] = static_cast<char>('0' + step.digit);
                placed.push_back(k * 10 + step.digit);
                continue;
            }
            EXPECT_FALSE(step.removals.empty()) << c.sw << " " << step.technique;
            for (const Removal& r : step.removals) {
                // A removal that struck out the solution's own digit would make the puzzle
                // unsolvable from there on.
                EXPECT_NE(p.solution[(r.row - 1) * 9 + r.col - 1], '0' + r.digit) << c.sw << " " << step.technique;
            }
            rounds.insert(step.technique);
            EXPECT_FALSE(step.pattern.empty()) << c.sw << " " << step.technique;
            for (const int cell : step.pattern) {
                // Pattern cells are coded row * 10 + column, so 53 is row 5, column 3, index 38.
                EXPECT_EQ(grid[(cell / 10 - 1) * 9 + cell % 10 - 1], '0') << c.sw << " " << step.technique << " " << cell;
            }
        }
        EXPECT_EQ(grid, p.solution) << c.sw;
        // kzgen's hint list (cell*10 + digit), as its page has them.
        std::vector<int> kz;
        // The list ends at the first zero code or when the array is full. The last decimal digit
        // of a code is the digit placed, and the cells count from 0 as in the replay, so the two
        // lists can be compared whole, order included.
        for (int i = 0; i < kPublishedHints && p.published.hint_codes[i] != 0; ++i) {
            kz.push_back(p.published.hint_cells[i] * 10 + p.published.hint_codes[i] % 10);
        }
        EXPECT_EQ(placed, kz) << c.sw;
        if (*c.round != '\0') {
            // The names are kept in a set, so 1 means the technique occurs at least once, not
            // exactly once.
            EXPECT_EQ(rounds.count(c.round), 1u) << c.sw << " " << c.second;
        }
    }
}

// Uses the /15 puzzle of second 3, which the path test expects to have grade 4. The date is handed
// to the JSON separately, as the puzzle is made from switch and second alone. The fields are
// sought as exact text, spacing included.
TEST(SitePuzzle, PuzzleJsonAndLevelNames) {
    fake::reset();
    test::reset_state();
    const SitePuzzle p = make_site_puzzle(generator, "/15", 3);
    const std::string json = puzzle_json(day_number(2027, 1, 1), p);
    for (const char* field : {"\"date\": \"2027-01-01\"", "\"switch\": \"/15\"", "\"second\": \"00:00:03\"",
                              "\"grade\": \"4\"", "\"eliminations\"", "\"technique\": \"naked_single\""}) {
        EXPECT_NE(json.find(field), std::string::npos) << field;
    }
    EXPECT_EQ(level_name("/15", "ja"), "難問３_２");
    EXPECT_EQ(level_name("/2133", "en"), "diagonal, easy");
    EXPECT_EQ(level_name("/16", "en"), "hard 4");
}

}  // namespace
}  // namespace kz::site
