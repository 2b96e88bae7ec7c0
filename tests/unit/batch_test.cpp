// kzbatch's core: the command line, the seconds and folder names, the
// per-folder record, the overview page read from a fixture directory, and
// the set writer against kzgen's own files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "commands/kzgen_run.h"
#include "batch/batch_run.h"
#include "batch/naming.h"
#include "batch/options.h"
#include "batch/overview.h"
#include "batch/record.h"
#include "generate/attempt_loop.h"
#include "generate/generator.h"
#include "output/page_images.h"
#include "output/puzzle_files.h"
#include "solver/solution_path.h"
#include "support/fake_platform.h"
#include "support/fixtures.h"

namespace kz::batch {
namespace {

ParseResult parse(const std::vector<std::string>& args, BatchOptions& options, std::string& error) {
    std::vector<const char*> argv{"kzbatch"};
    for (const std::string& a : args) argv.push_back(a.c_str());
    return parse_options(static_cast<int>(argv.size()), argv.data(), options, error);
}

TEST(BatchOptions, GoodCommandLines) {
    struct Case {
        std::vector<std::string> args;
        int jobs, from, count;
        const char* out;
        bool force, quiet;
        const char* sw;
    };
    const Case cases[] = {
        {{"/15"}, 0, 0, 7, ".", false, false, "/15"},
        {{"/15", "--from", "09:00:00", "--count", "30", "--out", "week"}, 0, 32400, 30, "week", false, false, "/15"},
        {{"-j", "4", "--force", "-q", "/2133"}, 4, 0, 7, ".", true, true, "/2133"},
        {{"-j8", "--count=86400", "--from=23:59:59", "--out=a/b", "/12"}, 8, 86399, 86400, "a/b", false, false, "/12"},
        {{"--jobs", "1024", "--count", "1", "--", "abc2"}, 1024, 0, 1, ".", false, false, "abc2"},
        {{"--quiet", "/16", "--from", "00:00:00"}, 0, 0, 7, ".", false, true, "/16"},
    };
    for (const Case& c : cases) {
        BatchOptions o;
        std::string error;
        ASSERT_EQ(parse(c.args, o, error), kParsedRun) << c.args[0] << ": " << error;
        EXPECT_EQ(o.jobs, c.jobs) << c.args[0];
        EXPECT_EQ(o.from, c.from) << c.args[0];
        EXPECT_EQ(o.count, c.count) << c.args[0];
        EXPECT_EQ(o.out, c.out) << c.args[0];
        EXPECT_EQ(o.force, c.force) << c.args[0];
        EXPECT_EQ(o.quiet, c.quiet) << c.args[0];
        EXPECT_EQ(o.sw, c.sw) << c.args[0];
    }
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--help"}, {"/15", "-h"}, {"--bogus", "--help"}}) {
        BatchOptions o;
        std::string error;
        EXPECT_EQ(parse(args, o, error), args[0] == "--bogus" ? kParseError : kParsedHelp) << args[0];
    }
}

TEST(BatchOptions, BadCommandLinesGetOneLineNamingTheFault) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    const Case cases[] = {
        {{"--frobnicate", "/15"}, "unknown option --frobnicate"},
        {{"-x", "/15"}, "unknown option -x"},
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
        {{"/15", "--out"}, "option --out needs a value"},
        {{"/15", "-j"}, "option -j needs a value"},
        {{"--out=", "/15"}, "--out wants a directory"},
        {{"/15", "/16"}, "one switch only (got /15 and /16)"},
        {{}, "no switch given"},
        {{"-q"}, "no switch given"},
    };
    for (const Case& c : cases) {
        BatchOptions o;
        std::string error;
        EXPECT_EQ(parse(c.args, o, error), kParseError) << c.message;
        EXPECT_NE(error.find(c.message), std::string::npos) << "got: " << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}

TEST(BatchOptions, SwitchIsReadAsKzgenReadsItWithoutUsageOrInput) {
    struct Case {
        const char* sw;
        const char* message;  // nullptr: accepted
        int puzzle_type;
    };
    const Case cases[] = {
        {"/15", nullptr, 2},          {"/2133", nullptr, 4},         {"/36", nullptr, 6},
        {"/31", nullptr, 4},          {"/1522xyz", nullptr, 2},      {"abc2", nullptr, 1},
        {"/9", "first character must be 1, 2 or 3", 0},
        {"/", "first character must be 1, 2 or 3", 0},
        {"/A5", "first character must be 1, 2 or 3", 0},
        {"/1", "second character must be 1 to 6", 0},
        {"/17", "second character must be 1 to 6", 0},
        {"/30", "second character must be 1 to 6", 0},
        {"", "cannot name a folder", 0},
        {"/15/x", "cannot name a folder", 0},
        {"/15 x", "cannot name a folder", 0},
        {"..", "cannot name a folder", 0},
    };
    for (const Case& c : cases) {
        fake::reset();
        std::string error;
        const bool ok = check_switch(generator, c.sw, error);
        EXPECT_EQ(ok, c.message == nullptr) << c.sw << ": " << error;
        if (c.message != nullptr) {
            EXPECT_NE(error.find(c.message), std::string::npos) << c.sw << ": " << error;
        } else {
            EXPECT_EQ(solver.puzzle_type, c.puzzle_type) << c.sw;
        }
        EXPECT_EQ(fake::platform().console, "") << c.sw << " printed something";
        EXPECT_EQ(fake::platform().read_calls, 0) << c.sw << " waited for input";
    }
}

TEST(BatchNaming, SecondsWrapPastMidnightAndCoverTheDayOnce) {
    EXPECT_EQ(batch_second(86399, 0), 86399);
    EXPECT_EQ(batch_second(86399, 1), 0);
    EXPECT_EQ(batch_second(86398, 5), 3);
    std::set<int> seen;
    for (int i = 0; i < kSecondsPerDay; ++i) seen.insert(batch_second(43200, i));
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(kSecondsPerDay));
    EXPECT_EQ(*seen.begin(), 0);
    EXPECT_EQ(*seen.rbegin(), 86399);
}

TEST(BatchNaming, TimesClockValuesAndFolderNames) {
    struct Case {
        int second;
        const char* time;
        int clock;
        const char* sw;
        const char* folder;
    };
    const Case cases[] = {
        {0, "00:00:00", 0, "/15", "15-000000"},
        {13 * 3600 + 45 * 60 + 7, "13:45:07", 13045007, "/2133", "2133-134507"},
        {9 * 3600, "09:00:00", 9000000, "/1522", "1522-090000"},
        {86399, "23:59:59", 23059059, "abc2", "abc2-235959"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(time_text(c.second), c.time);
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

TEST(BatchRecord, RoundTripsAndRejectsIncompleteText) {
    PuzzleRecord made;
    made.sw = "/15";
    made.second = 32400;
    made.made = true;
    made.attempts = 17;
    made.clues = 24;
    const int hints[kHintColumns] = {47, 5, 2, 1, 2, 0};
    for (int k = 0; k < kHintColumns; ++k) made.hints[k] = hints[k];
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
    }
    EXPECT_NE(record_text(made).find("hints_level4=2\n"), std::string::npos);

    const std::string text = record_text(made);
    for (const char* key : {"switch=", "second=", "puzzle=", "attempts=", "clues=", "hints_guess="}) {
        const std::size_t at = text.find(key);
        const std::string without = text.substr(0, at) + text.substr(text.find('\n', at) + 1);
        PuzzleRecord back;
        EXPECT_FALSE(parse_record(without, back)) << "accepted without " << key;
    }
    PuzzleRecord back;
    EXPECT_FALSE(parse_record(text + "clues=99\n", back));
    EXPECT_FALSE(parse_record(text + "garbage\n", back));
    EXPECT_FALSE(parse_record("switch=/15\nsecond=25:00:00\npuzzle=none\nattempts=1\n", back));
}

TEST(BatchRecord, HintCountsComeFromTheHintKinds) {
    test::reset_state();
    // Kinds 0, 1, 0, 2, 9, 3, 4, 1 (code = kind * 10 + digit).
    const int codes[] = {5, 13, 7, 21, 94, 38, 49, 12, 0};
    for (int i = 0; i < 9; ++i) solver.hint_codes[i] = codes[i];
    solver.board.clue_count = 73;
    const PuzzleRecord r = record_of_puzzle(publish(solver), "/15", 10, 3);
    const int expected[kHintColumns] = {2, 2, 1, 1, 1, 1};
    for (int k = 0; k < kHintColumns; ++k) EXPECT_EQ(r.hints[k], expected[k]) << k;
    EXPECT_EQ(r.clues, 73);
    EXPECT_EQ(r.attempts, 3);

    // A whole puzzle: one hint per blank cell.
    fake::reset();
    for (const char* sw : {"/14", "/16", "/2122"}) {
        const char* argv[] = {"kzgen", sw, nullptr};
        start_run(generator, 12000005, 2, argv);
        const int attempts = make_puzzle(generator);
        ASSERT_GT(attempts, 0) << sw;
        record_solution_path(solver);
        build_hint_lists(solver);
        const PuzzleRecord whole = record_of_puzzle(publish(solver), sw, 43205, attempts);
        int hinted = 0;
        for (int k = 0; k < kHintColumns; ++k) hinted += whole.hints[k];
        EXPECT_EQ(hinted, 81 - whole.clues) << sw;
    }
}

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
        char name[] = "/tmp/kzbatch-test-XXXXXX";
        path = mkdtemp(name);
    }
    ~ScratchDir() { std::filesystem::remove_all(path); }
    void put(const std::string& relative, const std::string& text) const {
        const std::filesystem::path p = path / relative;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }
};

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

// The rows of an overview page: "switch second type level" and the cells
// after them, with tags stripped.
std::vector<std::string> rows_of(const std::string& html) {
    std::vector<std::string> rows;
    for (std::size_t at = html.find("<tr class=\""); at != std::string::npos; at = html.find("<tr class=\"", at + 1)) {
        const std::size_t quote = html.find('"', at + 11);
        const std::size_t end = html.find("</tr>", at);
        std::string text = html.substr(at + 11, quote - (at + 11)) + ":";
        bool in_tag = false, first_cell = true;
        for (std::size_t i = html.find('>', at) + 1; i < end; ++i) {
            if (html.compare(i, 3, "<td") == 0 && !first_cell) text += "|";
            if (html.compare(i, 3, "<td") == 0) first_cell = false;
            if (html[i] == '<') in_tag = true;
            if (!in_tag) text += html[i];
            if (html[i] == '>') in_tag = false;
        }
        rows.push_back(text);
    }
    return rows;
}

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
    dir.put(".kzbatch-tmp-15-090005/kzbatch.txt", record_text(made_record("/15", 32405, 20, 1)));
    dir.put("15-090006/kzbatch.txt", "switch=/15\nsecond=09:00:06\n");  // cut short
    dir.put("notes.txt", "unrelated");

    const std::string html = overview_html(collect_records(dir.path.string()));
    const std::vector<std::string> expected = {
        "puzzle:/12|23:59:59|普通の問題|難問１（やや難問だが理詰めで解ける）|30|48|0|0|0|3|0|2|問題|解答",
        "puzzle:/15|09:00:00|普通の問題|難問３_２（超難問だが理詰めで解ける）|26|52|0|0|0|3|0|1|問題|解答",
        "puzzle:/15|09:00:01|普通の問題|難問３_２（超難問だが理詰めで解ける）|24|54|0|0|0|3|0|9|問題|解答",
        "none:/15|09:00:02|普通の問題|難問３_２（超難問だが理詰めで解ける）|出来ませんでした|15000||",
    };
    EXPECT_EQ(rows_of(html), expected);
    EXPECT_NE(html.find("<meta charset=\"utf-8\">"), std::string::npos);
    EXPECT_NE(html.find("<a href=\"15-090001/kz.htm\">"), std::string::npos);
    EXPECT_NE(html.find("<a href=\"15-090001/kz_k.htm\">"), std::string::npos);
    EXPECT_NE(html.find("<a href=\"12-235959/kz_k.htm\">"), std::string::npos);
    EXPECT_NE(html.find("<p>3 問、問題の出来なかった秒 1</p>"), std::string::npos);

    ASSERT_TRUE(write_overview(dir.path.string()));
    std::ifstream in(dir.path / "index.html", std::ios::binary);
    const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(written, html);
    for (const auto& entry : std::filesystem::directory_iterator(dir.path)) {
        EXPECT_NE(entry.path().filename().string(), ".kzbatch-tmp-index.html");
    }
}

TEST(BatchOverview, EmptyDirectoryGivesAnEmptyTable) {
    ScratchDir dir;
    const std::string html = overview_html(collect_records(dir.path.string()));
    EXPECT_TRUE(rows_of(html).empty());
    EXPECT_NE(html.find("<p>0 問</p>"), std::string::npos);
    EXPECT_NE(html.find("</table>"), std::string::npos);
}

TEST(BatchImages, InstalledBesideTheProgramFirstThenTheSourceTree) {
    ScratchDir dir;
    const std::string root = dir.path.string();
    for (const char* name : kImageFiles) dir.put(std::string("source/") + name, "image");
    const std::string exe = root + "/prefix/bin/kzbatch";
    EXPECT_EQ(find_images(exe, (root + "/source").c_str()), root + "/source");
    for (const char* name : kImageFiles) {
        if (std::string(name) != "modoru.gif") dir.put(std::string("prefix/share/kzgen/images/") + name, "image");
    }
    EXPECT_EQ(find_images(exe, (root + "/source").c_str()), root + "/source") << "an installation lacking an image";
    dir.put("prefix/share/kzgen/images/modoru.gif", "image");
    EXPECT_EQ(find_images(exe, (root + "/source").c_str()), root + "/prefix/share/kzgen/images");
    EXPECT_EQ(find_images(root + "/elsewhere/kzbatch", (root + "/nothing").c_str()), "");
    EXPECT_EQ(find_images("", ""), "");
}

// The set writer puts into a directory exactly the files kzgen writes into
// the current one for the same second.
TEST(BatchPuzzleFiles, SameBytesAsKzgenInAnotherDirectory) {
    for (const char* sw : {"/11", "/2133", "/13", "/16"}) {
        fake::reset();
        fake::set_clock(13, 45, 5);  // the start pause ends at 13:45:07
        test::run_program({sw});
        const std::map<std::string, std::string> kzgen_files = fake::platform().files;
        ASSERT_EQ(kzgen_files.size(), 3u) << sw;

        fake::reset();
        const char* argv[] = {"kzgen", sw, nullptr};
        start_run(generator, clock_of_second(13 * 3600 + 45 * 60 + 7), 2, argv);
        ASSERT_GT(make_puzzle(generator), 0) << sw;
        record_solution_path(solver);
        build_hint_lists(solver);
        ASSERT_TRUE(write_puzzle_files(publish(solver), "out/15-134507"));
        const std::map<std::string, std::string>& files = fake::platform().files;
        ASSERT_EQ(files.size(), 3u) << sw;
        for (const auto& [name, bytes] : kzgen_files) {
            const auto it = files.find("out/15-134507/" + name);
            ASSERT_NE(it, files.end()) << sw << " " << name;
            EXPECT_TRUE(it->second == bytes) << sw << " " << name << " differs";
        }
    }
}

TEST(BatchPuzzleFiles, ReportsAFileThatCannotBeWritten) {
    fake::reset();
    const char* argv[] = {"kzgen", "/11", nullptr};
    start_run(generator, 5, 2, argv);
    ASSERT_GT(make_puzzle(generator), 0);
    record_solution_path(solver);
    build_hint_lists(solver);
    fake::platform().unwritable["d/kz_k.htm"] = true;
    EXPECT_FALSE(write_puzzle_files(publish(solver), "d"));
    EXPECT_EQ(fake::platform().files.count("d/kz.htm"), 0u) << "a set with a file missing must not land";
    fake::platform().unwritable.clear();
    EXPECT_TRUE(write_puzzle_files(publish(solver), "d"));
}

}  // namespace
}  // namespace kz::batch
