// Regression guard for the program's output: whole runs for a fixed table of
// switches and clock seconds must keep writing the same three files and the
// same console bytes.  The digests in tests/golden/runs.txt were taken from
// the program itself; a change that is meant to alter output (a fault mended)
// regenerates them with KZ_UPDATE_GOLDEN=1 and says why in its commit.  Speed
// work must leave this test untouched.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/fake_platform.h"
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

std::uint64_t fnv1a(const std::string& bytes, std::uint64_t h = 1469598103934665603ull) {
    for (unsigned char ch : bytes) {
        h ^= ch;
        h *= 1099511628211ull;
    }
    return h;
}

std::string digest_of(const GoldenRun& run) {
    fake::reset();
    fake::set_clock(run.h, run.m, run.s);
    const test::RunResult result = test::run_program({run.arg});
    std::uint64_t h = fnv1a(result.console);
    for (const auto& [name, bytes] : fake::platform().files) h = fnv1a(name + bytes, h);
    char line[96];
    std::snprintf(line, sizeof line, "%s %02d:%02d:%02d %d %zu %016llx", run.arg.c_str(), run.h, run.m, run.s,
                  result.status, fake::platform().files.size(), static_cast<unsigned long long>(h));
    return line;
}

TEST(GoldenRuns, OutputStaysByteForByteTheSame) {
    std::vector<std::string> actual;
    for (const GoldenRun& run : kRuns) actual.push_back(digest_of(run));

    if (std::getenv("KZ_UPDATE_GOLDEN") != nullptr) {
        std::ofstream out(KZ_GOLDEN_FILE);
        for (const std::string& line : actual) out << line << "\n";
        GTEST_SKIP() << "golden digests rewritten";
    }
    std::ifstream in(KZ_GOLDEN_FILE);
    ASSERT_TRUE(in) << "missing " << KZ_GOLDEN_FILE;
    std::vector<std::string> expected;
    for (std::string line; std::getline(in, line);) expected.push_back(line);
    ASSERT_EQ(expected.size(), actual.size());
    for (std::size_t i = 0; i < actual.size(); ++i) EXPECT_EQ(actual[i], expected[i]);
}

}  // namespace
}  // namespace kz
