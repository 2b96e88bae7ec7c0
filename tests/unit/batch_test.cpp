// kzbatch's core: the command line, the seconds and folder names, the
// per-folder record, the overview page read from a fixture directory, and
// the set writer against kzgen's own files.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sys/stat.h>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "batch/batch_run.h"
#include "batch/folder_images.h"
#include "batch/naming.h"
#include "batch/options.h"
#include "batch/overview.h"
#include "batch/record.h"
#include "generate/attempt_loop.h"
#include "generate/generator.h"
#include "output/page_images.h"
#include "output/puzzle_files.h"
#include "solver/solution_path.h"
#include "support/fake_links.h"
#include "support/fake_platform.h"
#include "support/fixtures.h"

namespace kz::batch {
namespace {

// Builds the argv that a real command line would give: the program's name first, then the
// arguments. The pointers borrow from `args`, so they hold only while the caller's vector lives,
// which covers this one call.
ParseResult parse(const std::vector<std::string>& args, BatchOptions& options, std::string& error) {
    std::vector<const char*> argv{"kzbatch"};
    for (const std::string& a : args) argv.push_back(a.c_str());
    return parse_options(static_cast<int>(argv.size()), argv.data(), options, error);
}

// Covers each option in the spellings it may take (`-j 4`, `-j8`, `--count 30`, `--count=86400`),
// before and after the switch, together with the values left in place when an option is not given.
TEST(BatchOptions, GoodCommandLines) {
    struct Case {
        std::vector<std::string> args;
        int jobs, from, count;
        const char* out;
        bool force, quiet;
        const char* sw;
    };
    // `from` is in seconds of the day: 09:00:00 is 9 * 3600 = 32400 and 23:59:59 is 86399. Without
    // options the expected values are jobs 0, from 0, count 7 and out ".". The rows with 86400 and
    // 1024 sit on the upper limits of count and workers, and after `--` comes the switch.
    const Case cases[] = {
        {{"/15"}, 0, 0, 7, ".", false, false, "/15"},
        {{"/15", "--from", "09:00:00", "--count", "30", "--out", "week"}, 0, 32400, 30, "week", false, false, "/15"},
        {{"-j", "4", "--force", "-q", "/2133"}, 4, 0, 7, ".", true, true, "/2133"},
        {{"-j8", "--count=86400", "--from=23:59:59", "--out=a/b", "/12"}, 8, 86399, 86400, "a/b", false, false, "/12"},
        {{"--jobs", "1024", "--count", "1", "--", "abc2"}, 1024, 0, 1, ".", false, false, "abc2"},
        {{"--quiet", "/16", "--from", "00:00:00"}, 0, 0, 7, ".", false, true, "/16"},
    };
    // Options and error text are made afresh for every row; otherwise a value set by one row could
    // pass for the default of the next.
    for (const Case& c : cases) {
        BatchOptions o;
        std::string error;
        ASSERT_EQ(parse(c.args, o, error), ParseResult::kRun) << c.args[0] << ": " << error;
        EXPECT_EQ(o.jobs, c.jobs) << c.args[0];
        EXPECT_EQ(o.from, c.from) << c.args[0];
        EXPECT_EQ(o.count, c.count) << c.args[0];
        EXPECT_EQ(o.out, c.out) << c.args[0];
        EXPECT_EQ(o.force, c.force) << c.args[0];
        EXPECT_EQ(o.quiet, c.quiet) << c.args[0];
        EXPECT_EQ(o.sw, c.sw) << c.args[0];
    }
    // Help is recognised after a switch too, but an unknown option ahead of `--help` still has to
    // end in an error.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--help"}, {"/15", "-h"}, {"--bogus", "--help"}}) {
        BatchOptions o;
        std::string error;
        EXPECT_EQ(parse(args, o, error), args[0] == "--bogus" ? ParseResult::kError : ParseResult::kHelp) << args[0];
    }
}

// Every fault must return kError with a message of a single line that quotes the offending text,
// so that a user can find it in a long command.
TEST(BatchOptions, BadCommandLinesGetOneLineNamingTheFault) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    // The numeric rows sit just outside the limits: 0 and 86401 around 1 to 86400 for the count, 0
    // and 1025 around 1 to 1024 for the workers. "12:00:00:" and "7x" start with a good value, so
    // they show that the whole argument has to be read and not just its front.
    const Case cases[] = {
        {{"--frobnicate", "/15"}, "unknown option '--frobnicate' (kzbatch --help shows the usage)"},
        {{"-x", "/15"}, "unknown option '-x'"},
        {{"--count", "0", "/15"}, "--count wants a number of seconds from 1 to 86400 (got '0')"},
        {{"--count", "86401", "/15"}, "(got '86401')"},
        {{"--count", "-3", "/15"}, "(got '-3')"},
        {{"--count", "7x", "/15"}, "(got '7x')"},
        {{"--count=", "/15"}, "(got '')"},
        {{"--from", "25:00:00", "/15"}, "--from wants a time HH:MM:SS from 00:00:00 to 23:59:59 (got '25:00:00')"},
        {{"--from", "9:00:00", "/15"}, "(got '9:00:00')"},
        {{"--from", "12:60:00", "/15"}, "(got '12:60:00')"},
        {{"--from", "12:00:00:", "/15"}, "(got '12:00:00:')"},
        {{"-j", "abc", "/15"}, "-j wants a number of workers from 1 to 1024 (got 'abc')"},
        {{"-j", "0", "/15"}, "(got '0')"},
        {{"-j1025", "/15"}, "(got '1025')"},
        {{"/15", "--out"}, "option '--out' needs a value (kzbatch --help shows the usage)"},
        {{"/15", "-j"}, "option '-j' needs a value"},
        {{"--out=", "/15"}, "--out wants a directory"},
        {{"/15", "/16"}, "one switch only (got /15 and /16)"},
        {{}, "no switch given"},
        {{"-q"}, "no switch given"},
    };
    for (const Case& c : cases) {
        BatchOptions o;
        std::string error;
        EXPECT_EQ(parse(c.args, o, error), ParseResult::kError) << c.message;
        // The row's text is looked for inside the message, so one row per option spells out the
        // full sentence and the others give just the part that differs.
        EXPECT_NE(error.find(c.message), std::string::npos) << "got: " << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}

// Besides accepting or refusing, check_switch has to stay silent: a batch has nobody to answer a
// prompt, so the test watches the fake console and the count of reads as well.
TEST(BatchOptions, SwitchIsReadAsKzgenReadsItWithoutUsageOrInput) {
    struct Case {
        const char* sw;
        const char* message;  // nullptr: accepted
        int puzzle_type;
    };
    // The last column is compared for accepted rows alone; refused rows carry a 0 there.
    // "/1522xyz" shows that letters after the digits are allowed, while a second slash or a blank
    // is refused because the switch becomes part of a folder name.
    const Case cases[] = {
        {"/15", nullptr, 2},          {"/2133", nullptr, 4},         {"/36", nullptr, 6},
        {"/31", nullptr, 4},          {"/1522xyz", nullptr, 2},
        // kzgen makes an easy puzzle of a switch without a slash; a batch of
        // them would be named as the slashed switch's.
        {"15", "switch 15 lacks its slash (write /15)", 0},
        {"abc2", "lacks its slash", 0},
        {"", "lacks its slash", 0},
        {"-", "lacks its slash", 0},
        {"/9", "first character must be 1, 2 or 3", 0},
        {"/", "first character must be 1, 2 or 3", 0},
        {"/A5", "first character must be 1, 2 or 3", 0},
        {"/1", "second character must be 1 to 6", 0},
        {"/17", "second character must be 1 to 6", 0},
        {"/30", "second character must be 1 to 6", 0},
        {"/15/x", "cannot name a folder", 0},
        {"/15 x", "cannot name a folder", 0},
    };
    for (const Case& c : cases) {
        // The reset comes before each switch so that console text and read calls seen below belong
        // to this row.
        fake::reset();
        std::string error;
        const std::optional<PuzzleSpec> asked = check_switch(c.sw, error);
        EXPECT_EQ(asked.has_value(), c.message == nullptr) << c.sw << ": " << error;
        if (c.message != nullptr) {
            EXPECT_NE(error.find(c.message), std::string::npos) << c.sw << ": " << error;
        } else if (asked) {
            EXPECT_EQ(asked->type, static_cast<PuzzleType>(c.puzzle_type)) << c.sw;
            // Compares the whole PuzzleSpec with what decode_switch yields, so a difference in any
            // compared part of it shows up even when the type agrees.
            EXPECT_EQ(*asked, decode_switch(c.sw).asked) << c.sw << " is not read as kzgen reads it";
        }
        EXPECT_EQ(fake::platform().console, "") << c.sw << " printed something";
        EXPECT_EQ(fake::platform().read_calls, 0) << c.sw << " waited for input";
    }
}

// A batch that runs past 23:59:59 goes on at 00:00:00. For example, index 5 from 86398 is 86403,
// less 86400, which gives 3.
TEST(BatchNaming, SecondsWrapPastMidnightAndCoverTheDayOnce) {
    EXPECT_EQ(batch_second(86399, 0), 86399);
    EXPECT_EQ(batch_second(86399, 1), 0);
    EXPECT_EQ(batch_second(86398, 5), 3);
    std::set<int> seen;
    // Starting at noon puts the wrap in the middle of the loop. 86400 distinct values with 0 as
    // the smallest and 86399 as the largest can only be each second of the day exactly once.
    for (int i = 0; i < kSecondsPerDay; ++i) seen.insert(batch_second(43200, i));
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(kSecondsPerDay));
    EXPECT_EQ(*seen.begin(), 0);
    EXPECT_EQ(*seen.rbegin(), 86399);
}

// Takes one second through all its written forms, and the time text back again, so the conversions
// are held to agree with each other.
TEST(BatchNaming, TimesClockValuesAndFolderNames) {
    struct Case {
        int second;
        const char* time;
        int clock;
        const char* sw;
        const char* folder;
    };
    // The clock value is hours * 1000000 + minutes * 1000 + seconds, with three places for the
    // minutes and for the seconds: 13:45:07 gives 13000000 + 45000 + 7 = 13045007. It is not the
    // second of the day, which is 49507 here. The folder name drops the switch's leading slash and
    // the colons.
    const Case cases[] = {
        {0, "00:00:00", 0, "/15", "15-000000"},
        {13 * 3600 + 45 * 60 + 7, "13:45:07", 13045007, "/2133", "2133-134507"},
        {9 * 3600, "09:00:00", 9000000, "/1522", "1522-090000"},
        {86399, "23:59:59", 23059059, "abc2", "abc2-235959"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(time_text(c.second), c.time);
        // Starts at -1 because 0 is a valid result: the row for midnight would otherwise pass even
        // if parse_time stored nothing.
        int back = -1;
        EXPECT_TRUE(parse_time(c.time, back));
        EXPECT_EQ(back, c.second);
        EXPECT_EQ(clock_of_second(c.second), c.clock);
        EXPECT_EQ(folder_name(c.sw, c.second), c.folder);
        EXPECT_EQ(no_puzzle_name(c.sw, c.second), std::string(c.folder) + ".nopuzzle");
    }
    int s = 0;
    for (const char* bad : {"", "1", "12:00", "24:00:00", "23:5:59", "ab:cd:ef", "12:00:00 ", "12-00-00"}) {
        EXPECT_FALSE(parse_time(bad, s)) << bad;
    }
}

// The reverse of folder_name: the slash is put back in front of the switch, and the time is what
// follows the last '-', so "16-x-235959" splits into "/16-x" and 86399.
TEST(BatchNaming, PuzzleFolderNamesReadBackAsTheirSwitchAndSecond) {
    struct Case {
        const char* name;
        const char* sw;
        int second;
    };
    const Case good[] = {
        {"15-000000", "/15", 0},
        {"2133-134507", "/2133", 13 * 3600 + 45 * 60 + 7},
        {"16-x-235959", "/16-x", 86399},  // a switch may hold '-' itself
    };
    for (const Case& c : good) {
        std::string sw;
        int second = -1;
        EXPECT_TRUE(parse_folder_name(c.name, sw, second)) << c.name;
        EXPECT_EQ(sw, c.sw);
        EXPECT_EQ(second, c.second);
    }
    // Names of no puzzle folder: a switch of no puzzle type, a time that is
    // none, what else kzbatch and its users put beside the folders.
    for (const char* bad : {"notes", "45-000000", "17-000000", "1-000000", "15-240000", "15-00000", "15_000000",
                            "15-000000.nopuzzle", ".kzbatch-tmp-15-000000", "index-15-0000.html", "15-0a0000"}) {
        std::string sw;
        int second = 0;
        EXPECT_FALSE(parse_folder_name(bad, sw, second)) << bad;
    }
}

// What record_text writes, parse_record must read back field for field, and a text with a line
// lost, doubled or malformed must be refused, since a record cut short would otherwise give a
// wrong row in the overview.
TEST(BatchRecord, RoundTripsAndRejectsIncompleteText) {
    PuzzleRecord made;
    made.sw = "/15";
    made.second = 32400;
    made.made = true;
    made.attempts = 17;
    made.clues = 24;
    // The six counts add up to 57, which is the number of blank cells beside 24 clues.
    const int hints[kHintColumns] = {47, 5, 2, 1, 2, 0};
    for (int k = 0; k < kHintColumns; ++k) made.hints[k] = hints[k];
    // 40 + 41 characters make the full 81. The 41 sevens do not match the 24 clues above, and the
    // text must still be accepted: parsing checks the form of a grid, not its agreement with the
    // counts.
    made.puzzle_grid = std::string(40, '0') + std::string(41, '7');
    made.solution_grid = std::string(81, '9');
    // A second that gave no puzzle: `made`, the clues, the hints and the grids keep their initial
    // values, and these have to survive the round trip as well.
    PuzzleRecord none;
    none.sw = "/25";
    none.second = 5;
    none.attempts = 15000;

    for (const PuzzleRecord& r : {made, none}) {
        PuzzleRecord back;
        ASSERT_TRUE(parse_record(record_text(r), back)) << record_text(r);
        EXPECT_EQ(back.sw, r.sw);
        EXPECT_EQ(back.second, r.second);
        EXPECT_EQ(back.made, r.made);
        EXPECT_EQ(back.attempts, r.attempts);
        EXPECT_EQ(back.clues, r.clues);
        for (int k = 0; k < kHintColumns; ++k) EXPECT_EQ(back.hints[k], r.hints[k]) << k;
        EXPECT_EQ(back.puzzle_grid, r.puzzle_grid);
        EXPECT_EQ(back.solution_grid, r.solution_grid);
    }
    EXPECT_NE(record_text(made).find("hints_level4=2\n"), std::string::npos);

    const std::string text = record_text(made);
    // Each of these keys is required, so the text is tried once without each.
    for (const char* key : {"switch=", "second=", "puzzle=", "attempts=", "clues=", "hints_guess="}) {
        const std::size_t at = text.find(key);
        // Cuts out one whole line: everything before the key, then everything after the next
        // newline. The rest stays a well-formed record, so the missing key is the one reason to
        // refuse it.
        const std::string without = text.substr(0, at) + text.substr(text.find('\n', at) + 1);
        PuzzleRecord back;
        EXPECT_FALSE(parse_record(without, back)) << "accepted without " << key;
    }
    // A record of a folder written before the grids were kept is read
    // without them; a grid that is there must be whole.
    PuzzleRecord older = made;
    older.puzzle_grid.clear();
    older.solution_grid.clear();
    PuzzleRecord back;
    ASSERT_TRUE(parse_record(record_text(older), back));
    EXPECT_TRUE(back.puzzle_grid.empty() && back.solution_grid.empty());
    // "." brings the first grid to the right length of 81, so there it is the character that must
    // be refused. The '0' does the same for the solution, where a blank is not allowed although a
    // puzzle grid may hold one. The other two are one character short and one too long.
    for (const std::string& bad : {"puzzle_grid=" + std::string(80, '1'), "puzzle_grid=" + std::string(80, '1') + ".",
                                  "solution_grid=" + std::string(80, '1') + "0", "solution_grid=" + std::string(82, '1')}) {
        // The bad line is added to the record without grids; added to `text` it would also be a
        // repeated key and be refused for that instead.
        EXPECT_FALSE(parse_record(record_text(older) + bad + "\n", back)) << bad;
    }
    // A key given twice is refused rather than letting the last value win.
    EXPECT_FALSE(parse_record(text + "clues=99\n", back));
    EXPECT_FALSE(parse_record(text + "garbage\n", back));
    EXPECT_FALSE(parse_record("switch=/15\nsecond=25:00:00\npuzzle=none\nattempts=1\n", back));
}

// Checks the counting first on a hint list written by hand, then on real puzzles, where the counts
// can be held against the number of blank cells.
TEST(BatchRecord, HintCountsComeFromTheHintKinds) {
    test::reset_state();
    // Kinds 0, 1, 0, 2, 9, 3, 4, 1 (code = kind * 10 + digit).
    const int codes[] = {5, 13, 7, 21, 94, 38, 49, 12, 0};
    // The closing 0 is copied too and ends the list. Were it counted it would read as kind 0, and
    // the first column would be 3 instead of 2.
    for (int i = 0; i < 9; ++i) solver.hint_codes[i] = codes[i];
    // 73 clues leave 81 - 73 = 8 blanks, as many as the hints put in the list.
    solver.board.clue_count = 73;
    const PuzzleRecord r = record_of_puzzle(publish(solver), "/15", 10, 3);
    const int expected[kHintColumns] = {2, 2, 1, 1, 1, 1};
    for (int k = 0; k < kHintColumns; ++k) EXPECT_EQ(r.hints[k], expected[k]) << k;
    EXPECT_EQ(r.clues, 73);
    EXPECT_EQ(r.attempts, 3);

    // A whole puzzle: one hint per blank cell.
    fake::reset();
    for (const char* sw : {"/14", "/16", "/2122"}) {
        // 12000005 is the clock value of 12:00:05, the same moment as second 43205 in the record
        // below (12 * 3600 + 5).
        const int attempts = make_puzzle_at(generator, test::parsed_switch(sw), 12000005);
        ASSERT_GT(attempts, 0) << sw;
        // The finished puzzle goes through three steps in this order here and in the file tests
        // below: record the path, build the hint lists, then publish the solver's state to
        // whatever writes or counts it.
        record_solution_path(solver);
        build_hint_lists(solver);
        const PuzzleRecord whole = record_of_puzzle(publish(solver), sw, 43205, attempts);
        int hinted = 0;
        for (int k = 0; k < kHintColumns; ++k) hinted += whole.hints[k];
        EXPECT_EQ(hinted, 81 - whole.clues) << sw;
        // The grids are the puzzle's clues and its answer.
        ASSERT_EQ(whole.puzzle_grid.size(), 81u) << sw;
        ASSERT_EQ(whole.solution_grid.size(), 81u) << sw;
        // '0' stands for a blank, so what remains of the 81 characters must be the clue count.
        EXPECT_EQ(81 - std::count(whole.puzzle_grid.begin(), whole.puzzle_grid.end(), '0'), whole.clues) << sw;
        for (int i = 0; i < 81; ++i) {
            if (whole.puzzle_grid[i] != '0') {
                EXPECT_EQ(whole.puzzle_grid[i], whole.solution_grid[i]) << sw << " cell " << i;
            }
        }
    }
}

// The type words follow the first character of the switch and the level words the second: "/2133"
// is the diagonal type at the ordinary level. The expected strings are the usage text's own
// wording, full-width digits included.
TEST(BatchWords, TypeAndLevelInTheUsageTextsWords) {
    EXPECT_EQ(type_words("/15"), "普通の問題");
    EXPECT_EQ(level_words("/15"), "難問３_２（超難問だが理詰めで解ける）");
    EXPECT_EQ(type_words("/2133"), "斜めにも１～９が揃う問題");
    EXPECT_EQ(level_words("/2133"), "普通の問題");
    EXPECT_EQ(type_words("/31"), "２と同じ（時間がかかるが出来る確率は高い）");
    EXPECT_EQ(level_words("/26"), "難問４（山勘が必要）");
    EXPECT_EQ(level_words("/12"), "難問１（やや難問だが理詰めで解ける）");
    EXPECT_EQ(type_words("abc2"), "普通の問題");  // no slash: kzgen's easy ordinary puzzle
    EXPECT_EQ(level_words("abc2"), "普通の問題");
}

// A fixture directory on disk, removed at the end.
struct ScratchDir {
    std::filesystem::path path;
    ScratchDir() {
        // mkdtemp overwrites the X's with the name it picked, so the template has to be a writable
        // array and not a pointer to a literal.
        char name[] = "/tmp/kzbatch-test-XXXXXX";
        path = mkdtemp(name);
    }
    ~ScratchDir() { std::filesystem::remove_all(path); }
    // Makes the parent folders as needed. The stream is a temporary that closes at the end of its
    // statement, so the bytes are on disk when put returns. An existing file is truncated in place
    // and keeps its inode, which the image test below depends on.
    void put(const std::string& relative, const std::string& text) const {
        const std::filesystem::path p = path / relative;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }
};

// A record with believable numbers: the two hint columns together fill the blanks, for example 24
// clues give 54 + 3 = 57. Callers wanting a second without a puzzle clear `made` afterwards.
PuzzleRecord made_record(const char* sw, int second, int clues, int attempts) {
    PuzzleRecord r;
    r.sw = sw;
    r.second = second;
    r.made = true;
    r.clues = clues;
    r.attempts = attempts;
    r.hints[0] = 81 - clues - 3;
    r.hints[4] = 3;
    return r;
}

// The rows of an overview page: "class:switch|cell|cell|...", with tags
// stripped and the switch taken from the heading of the row's table.
std::vector<std::string> rows_of(const std::string& html) {
    std::vector<std::string> rows;
    // Walks from one row's opening tag to the next; the 11 added further down is the length of
    // that search text, so `at + 11` is the first character of the class name.
    for (std::size_t at = html.find("<tr class=\""); at != std::string::npos; at = html.find("<tr class=\"", at + 1)) {
        const std::size_t heading = html.rfind("<h2>", at);
        // The nearest heading before the row belongs to its table. The switch runs from behind
        // "<h2>" to the first blank, so "<h2>/12 ..." gives "/12"; a row with no heading before it
        // gets "?".
        const std::string sw = heading == std::string::npos ? "?" : html.substr(heading + 4, html.find(' ', heading) - heading - 4);
        const std::size_t quote = html.find('"', at + 11);
        const std::size_t end = html.find("</tr>", at);
        std::string text = html.substr(at + 11, quote - (at + 11)) + ":" + sw;
        bool in_tag = false;
        for (std::size_t i = html.find('>', at) + 1; i < end; ++i) {
            // The order of these four tests matters: a cell's bar is added before its tag is
            // skipped, and a '>' ends the skipping after it has itself been left out.
            // "<td>30</td>" becomes "|30", and an empty cell leaves a bare "|".
            if (html.compare(i, 3, "<td") == 0) text += "|";
            if (html[i] == '<') in_tag = true;
            if (!in_tag) text += html[i];
            if (html[i] == '>') in_tag = false;
        }
        rows.push_back(text);
    }
    return rows;
}

// Reads the bytes unchanged; a file that cannot be opened gives "", so a comparison with expected
// text fails instead of throwing.
std::string read_text(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Lists files and folders of the top level alike, without going into the folders.
std::set<std::string> names_in(const std::filesystem::path& dir) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) names.insert(entry.path().filename().string());
    return names;
}

// Lays out a folder as batches and users may leave it, with valid records put down out of order
// among things that must be passed over, and checks that exactly three puzzles and one note come
// out.
TEST(BatchOverview, RowsFromEveryFolderAndNoteSortedBySwitchAndSecond) {
    ScratchDir dir;
    const PuzzleRecord a = made_record("/15", 32401, 24, 9);
    const PuzzleRecord b = made_record("/15", 32400, 26, 1);
    const PuzzleRecord c = made_record("/12", 86399, 30, 2);
    PuzzleRecord note = made_record("/15", 32402, 0, 15000);
    note.made = false;
    PuzzleRecord shadowed = note;  // a note for a second that has a folder
    shadowed.second = 32400;
    dir.put("15-090001/kzbatch.txt", record_text(a));
    dir.put("15-090000/kzbatch.txt", record_text(b));
    dir.put("12-235959/kzbatch.txt", record_text(c));
    dir.put("15-090002.nopuzzle", record_text(note));
    dir.put("15-090000.nopuzzle", record_text(shadowed));
    dir.put("15-090003/kzbatch.txt", record_text(made_record("/15", 99, 20, 1)));  // name and record disagree
    dir.put("15-090004/kz.htm", "no record: not a batch folder");
    // The record itself is valid and agrees with the time in the name (32405 is 09:00:05), so the
    // temporary prefix alone must keep this unfinished folder out.
    dir.put(".kzbatch-tmp-15-090005/kzbatch.txt", record_text(made_record("/15", 32405, 20, 1)));
    dir.put("15-090006/kzbatch.txt", "switch=/15\nsecond=09:00:06\n");  // cut short
    dir.put("notes.txt", "unrelated");

    const std::vector<OverviewPage> pages = overview_pages(collect_records(dir.path.string()));
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].name, "index.html");
    const std::string& html = pages[0].html;
    // Cells after the time are the two links, the clues, six hint columns, the attempts and the
    // repeat note, which is empty here and leaves the closing bar. The first row has 30 clues and
    // so 81 - 30 - 3 = 48 hints in its first column. The shadowed note of 09:00:00 must not add a
    // row.
    const std::vector<std::string> expected = {
        "puzzle:/12|23:59:59|問題|解答|30|48|0|0|0|3|0|2|",
        "puzzle:/15|09:00:00|問題|解答|26|52|0|0|0|3|0|1|",
        "puzzle:/15|09:00:01|問題|解答|24|54|0|0|0|3|0|9|",
        "none:/15|09:00:02|||出来ませんでした|15000|",
    };
    EXPECT_EQ(rows_of(html), expected);
    EXPECT_NE(html.find("<meta charset=\"utf-8\">"), std::string::npos);
    EXPECT_NE(html.find("<h2>/12 普通の問題・難問１（やや難問だが理詰めで解ける）</h2>"), std::string::npos);
    EXPECT_NE(html.find("<h2>/15 普通の問題・難問３_２（超難問だが理詰めで解ける）</h2>"), std::string::npos);
    EXPECT_NE(html.find("<a href=\"15-090001/kz.htm\">"), std::string::npos);
    EXPECT_NE(html.find("<a href=\"15-090001/kz_k.htm\">"), std::string::npos);
    EXPECT_NE(html.find("<a href=\"12-235959/kz_k.htm\">"), std::string::npos);
    EXPECT_NE(html.find("<p>3 問、問題の出来なかった秒 1</p>"), std::string::npos);

    ASSERT_TRUE(write_overview(dir.path.string()));
    EXPECT_EQ(read_text(dir.path / "index.html"), html);
    // The page is written under a temporary name, which must be gone once the real one is in
    // place.
    EXPECT_EQ(names_in(dir.path).count(".kzbatch-tmp-index.html"), 0u);
}

// With no records there is still one complete page, and its count line leaves out the part about
// seconds without a puzzle.
TEST(BatchOverview, EmptyDirectoryGivesAnEmptyPage) {
    ScratchDir dir;
    const std::vector<OverviewPage> pages = overview_pages(collect_records(dir.path.string()));
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(rows_of(pages[0].html).empty());
    EXPECT_NE(pages[0].html.find("<p>0 問</p>"), std::string::npos);
    EXPECT_NE(pages[0].html.find("</html>"), std::string::npos);
}

// A puzzle with the clues and the solution of one in an earlier row says
// which one it repeats, with a link to it; only both grids alike make a
// repeat.
TEST(BatchOverview, RepeatedPuzzleNamesTheEarlierSecond) {
    // 50 blanks and 31 digits make 81 characters and match the 31 clues given to the records
    // below.
    const std::string clues1 = std::string(50, '0') + std::string(31, '3');
    const std::string clues2 = std::string(50, '0') + std::string(31, '4');
    const std::string answer1(81, '3'), answer2(81, '4');
    struct Case {
        const char* sw;
        int second;
        const std::string* clues;
        const std::string* answer;
        const char* note;  // the last cell of its row
    };
    // The rows are listed in the page's order, by switch and then second, so row i can be compared
    // with case i. "Earlier" means earlier in that order and not by the clock: /13 at 00:00:10 is
    // the repeat of /12 at 00:48:21.
    const Case cases[] = {
        {"/12", 2561, &clues1, &answer1, ""},                   // 00:42:41, the first of its kind
        {"/12", 2807, &clues1, &answer1, "00:42:41 と同じ問題"},  // 00:46:47
        {"/12", 2900, &clues1, &answer2, ""},                   // same clues, another answer
        {"/12", 2901, &clues2, &answer1, ""},                   // same answer, other clues
        {"/12", 3000, &clues1, &answer1, "00:42:41 と同じ問題"},  // the first, not the nearest
        {"/12", 3001, nullptr, nullptr, ""},                    // an older record without grids
        {"/13", 10, &clues2, &answer1, "/12 00:48:21 と同じ問題"},  // another switch's
    };
    std::vector<PuzzleRecord> records;
    for (const Case& c : cases) {
        PuzzleRecord r = made_record(c.sw, c.second, 31, 1);
        // Without grids the record keeps both strings empty, as one read from an older folder
        // does.
        if (c.clues != nullptr) {
            r.puzzle_grid = *c.clues;
            r.solution_grid = *c.answer;
        }
        records.push_back(r);
    }
    const std::string html = overview_pages(records)[0].html;
    const std::vector<std::string> rows = rows_of(html);
    ASSERT_EQ(rows.size(), std::size(cases));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].substr(rows[i].rfind('|') + 1), cases[i].note) << rows[i];
    }
    EXPECT_NE(html.find("<td class=\"repeat\"><a href=\"12-004241/kz.htm\">00:42:41</a> と同じ問題</td>"), std::string::npos);
    EXPECT_NE(html.find("<a href=\"12-004821/kz.htm\">/12 00:48:21</a>"), std::string::npos);
    // The three are 00:46:47, 00:50:00 and the one of /13; the first puzzle of a kind is not
    // counted.
    EXPECT_NE(html.find("<p>7 問、前の秒と同じ問題 3</p>"), std::string::npos);
}

// A whole day: an index, a page per switch and ten minutes, every row on
// exactly one page, the links between them there, a repeat marked across
// pages; and pages that are gone removed when it is written again.
TEST(BatchOverview, LargeBatchIsSplitIntoPagesOfTenMinutesWithAnIndex) {
    std::vector<PuzzleRecord> records;
    // Every seventh second gives 12343 records spread over all 144 ten-minute parts of the day.
    for (int s = 0; s < kSecondsPerDay; s += 7) records.push_back(made_record("/13", s, 28, 1));
    // These 200 seconds run from 10:00:00 to 10:03:19, so the second switch needs a single page.
    for (int s = 36000; s < 36000 + 200; ++s) records.push_back(made_record("/25", s, 26, 4));
    // Second 3 is not a multiple of 7, so this note has no puzzle at the same second to hide it.
    PuzzleRecord none = made_record("/13", 3, 0, 1500);
    none.made = false;
    records.push_back(none);
    // Record i lies at second 7 * i: record 4000 is second 28000, which is 07:46:40. The thousands
    // of other records have empty grids, and these must not count as alike.
    for (const int i : {1, 4000}) {  // two alike, hours apart: 00:00:07 and 07:46:40
        records[i].puzzle_grid = std::string(81, '0');
        records[i].solution_grid = std::string(81, '5');
    }
    // Above this limit the overview is split; at or below it there would be one page and nothing
    // to test.
    ASSERT_GT(records.size(), kRowsOnOnePage);

    const std::vector<OverviewPage> pages = overview_pages(records);
    // The index, 86400 / 600 = 144 pages for /13, and one for /25.
    ASSERT_EQ(pages.size(), 1u + 144u + 1u);
    EXPECT_EQ(pages[0].name, "index.html");
    std::set<std::string> seen;
    std::size_t rows_total = 0;
    for (std::size_t p = 1; p < pages.size(); ++p) {
        const std::vector<std::string> rows = rows_of(pages[p].html);
        EXPECT_LE(rows.size(), kRowsOnOnePage);
        EXPECT_TRUE(is_part_page_name(pages[p].name)) << pages[p].name;
        EXPECT_NE(pages[0].html.find("<a href=\"" + pages[p].name + "\">"), std::string::npos) << pages[p].name;
        EXPECT_NE(pages[p].html.find("<a href=\"index.html\">"), std::string::npos) << pages[p].name;
        EXPECT_NE(pages[p].html.find("<meta charset=\"utf-8\">"), std::string::npos);
        for (const std::string& row : rows) {
            // "puzzle:/13|HH:MM:SS|..." on the page "index-13-HHM0.html"
            const std::size_t bar = row.find('|');
            // The 2 skips the colon and the slash, leaving "13" from "puzzle:/13".
            const std::string sw = row.substr(row.find(':') + 2, bar - row.find(':') - 2);
            // Hour, tens of minutes and a 0: "07:46:40" gives "07" + "4" + "0" = "0740", the start
            // of its ten minutes.
            const std::string part = row.substr(bar + 1, 2) + row.substr(bar + 4, 1) + "0";
            EXPECT_EQ(pages[p].name, "index-" + sw + "-" + part + ".html") << row;
            // Class, switch and time identify a row. As many different keys as records, with the
            // same total of rows, means that no row is missing or printed twice.
            seen.insert(row.substr(0, row.find('|', bar + 1)));
        }
        rows_total += rows.size();
    }
    EXPECT_EQ(rows_total, records.size());
    EXPECT_EQ(seen.size(), records.size()) << "a row on two pages";
    EXPECT_EQ(pages[1].name, "index-13-0000.html");
    EXPECT_EQ(pages[145].name, "index-25-1000.html");
    // The chain of links runs through the switches: the page before the first of /25 is the last
    // of /13.
    EXPECT_NE(pages[145].html.find("<a href=\"index-13-2350.html\">← /13 23:50–23:59</a>"), std::string::npos);
    EXPECT_NE(pages[1].html.find("<a href=\"index-13-0010.html\">/13 00:10–00:19 →</a>"), std::string::npos);
    // 07:40 is part 7 * 6 + 4 = 46 counted from 0, and the index in front moves it to 47.
    EXPECT_EQ(pages[47].name, "index-13-0740.html");
    EXPECT_NE(pages[47].html.find("<a href=\"13-000007/kz.htm\">00:00:07</a> と同じ問題"), std::string::npos);
    EXPECT_NE(pages[0].html.find("<p>12543 問、問題の出来なかった秒 1、前の秒と同じ問題 1</p>"), std::string::npos);
    const std::string seven_oclock = rows_of(pages[0].html)[7];
    // Between 07:00:00 and 07:59:59 lie 515 multiples of 7. The hour has no second without a
    // puzzle and one repeat, the one at 07:46:40.
    EXPECT_EQ(seven_oclock, "hour:/13|07時|07:00 07:10 07:20 07:30 07:40 07:50|515|0|1") << "the links and counts of an hour";

    // Written into a folder, then written again with the folders of all but
    // a few seconds gone: the part pages go, the user's files stay.
    ScratchDir dir;
    // Three records fit on one page, so the write below produces an index holding the rows
    // themselves and no part pages; the left-over page of 05:00 has to go because its name is a
    // valid part page name.
    for (int s = 0; s < 3; ++s) dir.put(folder_name("/13", s) + "/kzbatch.txt", record_text(made_record("/13", s, 28, 1)));
    dir.put("index-13-0500.html", "a page of an earlier, larger overview");
    dir.put("index-notes.html", "the user's");
    dir.put("index-13-2400.html", "not a time");
    ASSERT_TRUE(write_overview(dir.path.string()));
    const std::set<std::string> expected = {"13-000000", "13-000001", "13-000002", "index.html", "index-notes.html",
                                            "index-13-2400.html"};
    EXPECT_EQ(names_in(dir.path), expected);
    EXPECT_EQ(rows_of(read_text(dir.path / "index.html")).size(), 3u);
}

// The installed directory is found from the program's path, bin/kzbatch leading to
// share/kzgen/images beside bin. It counts only when it holds every image; otherwise the source
// directory given as second argument is tried, and "" means that neither will do.
TEST(BatchImages, InstalledBesideTheProgramFirstThenTheSourceTree) {
    ScratchDir dir;
    const std::string root = dir.path.string();
    for (const char* name : kImageFiles) dir.put(std::string("source/") + name, "image");
    const std::string exe = root + "/prefix/bin/kzbatch";
    EXPECT_EQ(find_images(exe, (root + "/source").c_str()), root + "/source");
    for (const char* name : kImageFiles) {
        // Leaves out a single image, so that the installed directory exists but is incomplete.
        if (std::string(name) != "modoru.gif") dir.put(std::string("prefix/share/kzgen/images/") + name, "image");
    }
    EXPECT_EQ(find_images(exe, (root + "/source").c_str()), root + "/source") << "an installation lacking an image";
    dir.put("prefix/share/kzgen/images/modoru.gif", "image");
    EXPECT_EQ(find_images(exe, (root + "/source").c_str()), root + "/prefix/share/kzgen/images");
    EXPECT_EQ(find_images(root + "/elsewhere/kzbatch", (root + "/nothing").c_str()), "");
    EXPECT_EQ(find_images("", ""), "");
}

// Equal numbers show that two names are links to one file. A missing file gives 0, so two missing
// files would look equal; the test below reads the contents first, which rules that out. stat
// follows symbolic links.
ino_t inode_of(const std::filesystem::path& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

// Folders written one after another, as a batch does: the first gets
// copies, the next ones links to its images; where links fail, copies, and
// the folder after links to those; an image changed in a published folder
// is not linked to again.  Every folder holds the right bytes throughout.
TEST(BatchImages, LinkedToOnePublishedCopyOrCopiedWhereLinksFail) {
    ScratchDir dir;
    const std::filesystem::path root = dir.path;
    std::map<std::string, std::string> want;
    for (const char* name : kImageFiles) {
        want[name] = std::string("bytes of ") + name;
        dir.put(std::string("source/") + name, want[name]);
    }
    FolderImages images;
    ASSERT_TRUE(images.load((root / "source").string()));
    // One bit per image, bit i for kImageFiles[i], all set: the value `copied` takes when nothing
    // could be linked.
    const unsigned all = (1u << std::size(kImageFiles)) - 1;

    // Writes folder `name` under a temporary name, publishes it, and says
    // which images were copied.
    auto folder = [&](const std::string& name) {
        const std::string temp = (root / (".kzbatch-tmp-" + name)).string();
        // Starts at a value that no expectation below uses, so a place() that leaves it unset is
        // noticed.
        unsigned copied = 99;
        EXPECT_TRUE(images.place(temp, copied)) << name;
        std::filesystem::rename(temp, root / name);
        images.published((root / name).string(), copied);
        for (const char* image : kImageFiles) {
            EXPECT_EQ(read_text(root / name / "images" / image), want[image]) << name << " " << image;
        }
        return copied;
    };
    fake::links() = {};
    EXPECT_EQ(folder("a"), all);
    EXPECT_EQ(folder("b"), 0u);
    EXPECT_EQ(folder("c"), 0u);
    for (const char* image : kImageFiles) {
        EXPECT_EQ(inode_of(root / "b/images" / image), inode_of(root / "a/images" / image)) << image;
        EXPECT_EQ(inode_of(root / "c/images" / image), inode_of(root / "a/images" / image)) << image;
        EXPECT_NE(inode_of(root / "a/images" / image), inode_of(root / "source" / image)) << "linked to the source";
    }

    fake::links().fail = true;  // a file system without links, or at its link limit
    EXPECT_EQ(folder("d"), all);
    // Folders b and c tried every image once and d tried them again in vain, which makes three
    // rounds; a had nothing to link to and tried none.
    EXPECT_EQ(fake::links().tried.size(), 3 * std::size(kImageFiles));
    fake::links().fail = false;
    EXPECT_EQ(folder("e"), 0u);
    EXPECT_EQ(fake::links().tried.back(), (root / "d/images" / kImageFiles[3]).string()) << "links to the latest copies";
    for (const char* image : kImageFiles) {
        EXPECT_EQ(inode_of(root / "e/images" / image), inode_of(root / "d/images" / image)) << image;
        EXPECT_NE(inode_of(root / "d/images" / image), inode_of(root / "a/images" / image)) << image;
    }

    // Someone edits an image of a published folder (and so of every folder
    // linked to it): the next folder does not link to it.
    dir.put(std::string("d/images/") + kImageFiles[1], "edited");
    // Bit 1 alone: the edited image is copied afresh from the loaded bytes, while the untouched
    // ones are still linked.
    EXPECT_EQ(folder("f"), 1u << 1);
    // The edit went into the inode that d and e share, so e shows it too, whereas f has the right
    // bytes in a file of its own.
    EXPECT_EQ(read_text(root / "e/images" / kImageFiles[1]), "edited");
    EXPECT_EQ(folder("g"), 0u);
    // The copy made for f has taken over as the link source for this image.
    EXPECT_EQ(inode_of(root / "g/images" / kImageFiles[1]), inode_of(root / "f/images" / kImageFiles[1]));

    // A symbolic link put in place of a published image, even to the right
    // bytes, is not linked to.
    std::filesystem::remove(root / "d/images" / kImageFiles[2]);
    std::filesystem::create_symlink(root / "source" / kImageFiles[2], root / "d/images" / kImageFiles[2]);
    // Reading through the symbolic link would give the right bytes, so comparing contents is not
    // enough; the kind of file has to be looked at as well.
    EXPECT_EQ(folder("g2"), 1u << 2);
    EXPECT_FALSE(std::filesystem::is_symlink(root / "g2/images" / kImageFiles[2]));

    // A published folder removed meanwhile: the next one gets copies again.
    std::filesystem::remove_all(root / "f");
    std::filesystem::remove_all(root / "g");
    std::filesystem::remove_all(root / "g2");
    // By now f is the source for image 1 and g2 for image 2. With both gone these two are copied,
    // bits 2 + 4 = 6, and the others still link to d.
    EXPECT_EQ(folder("h"), (1u << 1) | (1u << 2));
    // The fake is shared by the whole test program, so its record and failure switch are cleared
    // for the tests that follow.
    fake::links() = {};

    EXPECT_FALSE(FolderImages().load((root / "nothing").string()));
    unsigned copied = 0;
    dir.put("blocked", "a file where the folder would go");
    EXPECT_FALSE(images.place((root / "blocked").string(), copied));
}

// The set writer puts into a directory exactly the files kzgen writes into
// the current one for the same second.
TEST(BatchPuzzleFiles, SameBytesAsKzgenInAnotherDirectory) {
    // Makes the same puzzle twice, through a whole run of the program and through the calls a
    // batch uses, and requires equal file names and bytes.
    for (const char* sw : {"/11", "/2133", "/13", "/16"}) {
        fake::reset();
        fake::set_clock(13, 45, 5);  // the start pause ends at 13:45:07
        test::run_program({sw});
        // Taken as a copy because the reset below clears the fake platform's files.
        const std::map<std::string, std::string> kzgen_files = fake::platform().files;
        ASSERT_EQ(kzgen_files.size(), 3u) << sw;

        fake::reset();
        // 13 * 3600 + 45 * 60 + 7 is 13:45:07, the second at which the run above ended its pause;
        // another second would start another puzzle.
        ASSERT_GT(make_puzzle_at(generator, test::parsed_switch(sw), clock_of_second(13 * 3600 + 45 * 60 + 7)), 0) << sw;
        record_solution_path(solver);
        build_hint_lists(solver);
        ASSERT_EQ(write_puzzle_files(publish(solver), "out/15-134507"), FileResult::kWritten);
        const std::map<std::string, std::string>& files = fake::platform().files;
        ASSERT_EQ(files.size(), 3u) << sw;
        for (const auto& [name, bytes] : kzgen_files) {
            const auto it = files.find("out/15-134507/" + name);
            ASSERT_NE(it, files.end()) << sw << " " << name;
            // Compared inside EXPECT_TRUE so that a failure names the file and does not print its
            // whole contents.
            EXPECT_TRUE(it->second == bytes) << sw << " " << name << " differs";
        }
    }
}

// One file that cannot be written must fail the whole set, and the same directory must accept the
// set once the obstacle is gone.
TEST(BatchPuzzleFiles, ReportsAFileThatCannotBeWritten) {
    fake::reset();
    ASSERT_GT(make_puzzle_at(generator, test::parsed_switch("/11"), 5), 0);
    record_solution_path(solver);
    build_hint_lists(solver);
    fake::platform().unwritable["d/kz_k.htm"] = true;
    EXPECT_EQ(write_puzzle_files(publish(solver), "d"), FileResult::kNotWritten);
    EXPECT_EQ(fake::platform().files.count("d/kz.htm"), 0u) << "a set with a file missing must not land";
    fake::platform().unwritable.clear();
    EXPECT_EQ(write_puzzle_files(publish(solver), "d"), FileResult::kWritten);
}

}  // namespace
}  // namespace kz::batch
