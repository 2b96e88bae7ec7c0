// Regression guard for the program's output: whole runs for a fixed table of
// switches and clock seconds must keep writing the same three files and the
// same console bytes.  The digests in tests/golden/runs.txt were taken from
// the program itself; a change that is meant to alter output (a fault mended)
// regenerates them with KZ_UPDATE_GOLDEN=1 and says why in its commit.  That
// also rewrites the readable copy of each run in tests/golden/runs/, which
// names the file and line where a failing run differs, and whose diff shows
// what a change altered.  Speed work must leave this test untouched.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "support/fake_platform.h"
#include "support/golden_runs.h"
#include "support/fixtures.h"

#ifndef KZ_GOLDEN_FILE
#error "KZ_GOLDEN_FILE must name tests/golden/runs.txt"
#endif

namespace kz {
namespace {

struct GoldenRun {
    std::string arg;
    int h, m, s;
};

const GoldenRun kRuns[] = {
    {"/11", 13, 45, 7},  {"/1133", 8, 0, 1},  {"/1122", 23, 10, 41}, {"/1112", 0, 0, 1},  {"/21", 13, 45, 7},
    {"/2133", 6, 30, 12}, {"/2122", 17, 2, 33}, {"/31", 9, 9, 9},     {"/12", 13, 45, 7},  {"/1233", 10, 1, 2},
    {"/1222", 14, 2, 3}, {"/22", 13, 45, 7},  {"/2232", 5, 5, 5},    {"/32", 11, 22, 33}, {"/13", 13, 45, 7},
    {"/1333", 2, 4, 6},  {"/23", 13, 45, 7},  {"/2322", 19, 0, 0},   {"/14", 13, 45, 7},  {"/24", 13, 45, 7},
    {"/15", 13, 45, 7},  {"/25", 13, 45, 7},  {"/16", 13, 45, 7},  {"/1633", 21, 0, 30},
    {"/26", 13, 45, 7},  {"/36", 18, 9, 27},  {"/17", 12, 0, 0},
};

std::string time_of(const GoldenRun& run) {
    char time[16];
    std::snprintf(time, sizeof time, "%02d:%02d:%02d", run.h, run.m, run.s);
    return time;
}

test::GoldenRun golden_of(const GoldenRun& run) {
    fake::reset();
    fake::set_clock(run.h, run.m, run.s);
    const test::RunResult result = test::run_program({run.arg});
    return test::golden_run(run.arg, time_of(run), result.status, result.console, fake::platform().files);
}

TEST(GoldenRuns, OutputStaysByteForByteTheSame) {
    std::vector<test::GoldenRun> actual;
    for (const GoldenRun& run : kRuns) actual.push_back(golden_of(run));
    const auto copy_of = [](const GoldenRun& run) { return test::golden_transcript_path(KZ_GOLDEN_FILE, run.arg, time_of(run)); };

    if (std::getenv("KZ_UPDATE_GOLDEN") != nullptr) {
        std::ofstream out(KZ_GOLDEN_FILE);
        for (const test::GoldenRun& run : actual) out << run.line << "\n";
        for (std::size_t i = 0; i < actual.size(); ++i) {
            ASSERT_TRUE(test::write_golden_transcript(copy_of(kRuns[i]), actual[i].transcript)) << copy_of(kRuns[i]);
        }
        GTEST_SKIP() << "golden digests and their readable copies rewritten";
    }
    std::ifstream in(KZ_GOLDEN_FILE);
    ASSERT_TRUE(in) << "missing " << KZ_GOLDEN_FILE;
    std::vector<std::string> expected;
    for (std::string line; std::getline(in, line);) expected.push_back(line);
    ASSERT_EQ(expected.size(), actual.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        if (actual[i].line == expected[i]) continue;
        EXPECT_EQ(actual[i].line, expected[i]) << test::golden_difference(expected[i], actual[i], copy_of(kRuns[i]));
    }
}

// The readable copies explain a failing digest only while they are of the
// digests in force: a digest file changed without them (by hand, or by a
// merge) is caught here, not at the next failure.
TEST(GoldenRuns, ReadableCopiesAreOfTheDigestsInForce) {
    std::ifstream in(KZ_GOLDEN_FILE);
    ASSERT_TRUE(in) << "missing " << KZ_GOLDEN_FILE;
    std::size_t i = 0;
    for (std::string line; std::getline(in, line) && i < std::size(kRuns); ++i) {
        const std::string path = test::golden_transcript_path(KZ_GOLDEN_FILE, kRuns[i].arg, time_of(kRuns[i]));
        const std::string copy = test::read_golden_transcript(path);
        EXPECT_EQ(copy.substr(0, copy.find('\n')), line) << path << ": regenerate with KZ_UPDATE_GOLDEN=1";
    }
    EXPECT_EQ(i, std::size(kRuns));
}

// A run that differs is explained by its file and first differing line.
TEST(GoldenRuns, AFailingDigestNamesTheFileAndItsFirstDifferingLine) {
    const std::map<std::string, std::string> files = {
        {"kz.htm", "<html>\r\n<title> \x90\x94\x8e\x9a </title>\r\n</html>\r\n"}, {"kz.txt", "a\r\nb\r\n"}};
    const test::GoldenRun was = test::golden_run("/11", "13:45:07", 0, "\n\x82\xa0\n", files);
    const std::string path = testing::TempDir() + "golden_copy.txt";
    ASSERT_TRUE(test::write_golden_transcript(path, was.transcript));
    EXPECT_NE(was.transcript.find("<title> 数字 </title>\n"), std::string::npos) << was.transcript;

    auto changed = files;
    changed["kz.htm"] = "<html>\r\n<title> \x90\x94 </title>\r\n</html>\r\n";
    const std::string why = test::golden_difference(was.line, test::golden_run("/11", "13:45:07", 0, "\n\x82\xa0\n", changed), path);
    EXPECT_NE(why.find("kz.htm differs from line 2"), std::string::npos) << why;
    EXPECT_NE(why.find("was: <title> 数字 </title>"), std::string::npos) << why;
    EXPECT_NE(why.find("now: <title> 数 </title>"), std::string::npos) << why;

    changed = files;
    changed["kz.txt"] = "a\r\n";
    const std::string shorter = test::golden_difference(was.line, test::golden_run("/11", "13:45:07", 0, "\n\x82\xa0\n", changed), path);
    EXPECT_NE(shorter.find("kz.txt differs from line 2"), std::string::npos) << shorter;
    EXPECT_NE(shorter.find("now: (end of the run)"), std::string::npos) << shorter;

    const std::string status = test::golden_difference(was.line, test::golden_run("/11", "13:45:07", 1, "\n\x82\xa0\n", files), path);
    EXPECT_NE(status.find("shows no difference"), std::string::npos) << status;
    EXPECT_NE(test::golden_difference("/11 13:45:07 0 2 0123456789abcdef", was, path).find("of another digest"), std::string::npos);
    std::remove(path.c_str());
    std::remove("golden_copy.txt.actual");
}
}  // namespace
}  // namespace kz
