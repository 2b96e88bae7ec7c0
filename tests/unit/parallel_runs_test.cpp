// Attempts on several workers give the one-thread program's results: whole
// runs with one worker and with several write the same console bytes, the
// same three files and the same exit status, and the golden digests hold with
// several workers.  The worker count is read as kzgen reads it, from
// KZGEN_THREADS or the processor count, through the scripted platform.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "generate/parallel_attempts.h"
#include "support/fake_platform.h"
#include "support/golden_runs.h"
#include "support/fixtures.h"

#ifndef KZ_GOLDEN_FILE
#error "KZ_GOLDEN_FILE must name tests/golden/runs.txt"
#endif

namespace kz {
namespace {

struct Outcome {
    int status;
    std::string console;
    std::map<std::string, std::string> files;
};

// One whole run at hh:mm:ss with KZGEN_THREADS set to `threads`; with
// `key_after_checks`, a key is waiting from that look for one on.
Outcome run_with(const std::string& arg, int h, int m, int s, const char* threads, int key_after_checks = -1) {
    fake::reset();
    fake::platform().key_after_checks = key_after_checks;
    fake::set_clock(h, m, s);
    fake::platform().environment["KZGEN_THREADS"] = threads;
    const test::RunResult result = test::run_program({arg});
    // Attempts dropped by the run may still be finishing; the next test set-up
    // resets state they read.
    settle_workers();
    return {result.status, result.console, fake::platform().files};
}

// Later tests in this process make attempts on the calling thread again.
struct OneWorkerAfter {
    ~OneWorkerAfter() { set_worker_count(1); }
};

// Looks for a key the diagonal search of /34 at 09:00:03 makes before a key
// ends it, in its third attempt.
constexpr int kKeyAfterChecks = 100000;

struct Case {
    const char* arg;
    int h, m, s;
    const char* workers;  // the several workers this run is compared with
};

void expect_same_with_one_and_several(const Case* cases, std::size_t n) {
    const OneWorkerAfter restore;
    for (std::size_t i = 0; i < n; ++i) {
        const Case& c = cases[i];
        const Outcome one = run_with(c.arg, c.h, c.m, c.s, "1");
        const Outcome many = run_with(c.arg, c.h, c.m, c.s, c.workers);
        EXPECT_EQ(worker_count(), std::stoi(c.workers)) << c.arg;
        EXPECT_EQ(many.status, one.status) << c.arg << " with " << c.workers << " workers";
        EXPECT_EQ(many.console, one.console) << c.arg << " with " << c.workers << " workers";
        EXPECT_EQ(many.files, one.files) << c.arg << " with " << c.workers << " workers";
    }
}

// Every kind and difficulty, each symmetry and the thinning pass, at seconds
// other than the golden ones.  The hard levels make hundreds or thousands of
// attempts (/15 at 11:11:11 accepts attempt 5737, /1522 at 07:07:07 attempt
// 1357), so many results are taken in and many attempts dropped.
TEST(ParallelRuns, OrdinarySwitchesMatchOneWorker) {
    const Case cases[] = {
        {"/11", 7, 5, 3, "2"},      {"/1122", 16, 40, 21, "3"}, {"/1133", 3, 3, 3, "8"},    {"/12", 20, 20, 18, "5"},
        {"/1212", 9, 59, 59, "8"},  {"/1233", 12, 12, 12, "3"}, {"/13", 6, 6, 6, "2"},      {"/1322", 14, 0, 1, "7"},
        {"/1333", 22, 22, 22, "4"}, {"/14", 18, 30, 0, "8"},    {"/1412", 4, 4, 4, "3"},    {"/15", 11, 11, 11, "8"},
        {"/1522", 7, 7, 7, "6"},    {"/16", 8, 8, 8, "5"},      {"/1633", 1, 1, 1, "8"},    {"/1622", 15, 15, 15, "3"},
    };
    expect_same_with_one_and_several(cases, std::size(cases));
}

TEST(ParallelRuns, DiagonalSwitchesMatchOneWorker) {
    const Case cases[] = {
        {"/21", 7, 5, 3, "3"},    {"/2133", 5, 4, 3, "8"},  {"/2212", 12, 34, 56, "2"}, {"/22", 1, 2, 3, "5"},
        {"/2333", 9, 8, 7, "8"},  {"/23", 17, 17, 17, "3"}, {"/24", 10, 20, 30, "8"},   {"/2422", 2, 2, 2, "4"},
        {"/25", 19, 19, 19, "6"}, {"/2533", 13, 0, 0, "8"}, {"/26", 3, 33, 33, "2"},    {"/2622", 21, 21, 21, "8"},
    };
    expect_same_with_one_and_several(cases, std::size(cases));
}

// The diagonal search: the grids are found by the plan, with its key test,
// the removals by the workers.
TEST(ParallelRuns, DiagonalSearchSwitchesMatchOneWorker) {
    const Case cases[] = {
        {"/31", 7, 5, 3, "3"},  {"/3133", 6, 0, 6, "8"}, {"/32", 8, 9, 10, "5"},  {"/3212", 11, 0, 11, "2"},
        {"/33", 4, 5, 6, "8"},  {"/3433", 16, 16, 16, "3"}, {"/34", 9, 0, 3, "8"}, {"/35", 9, 0, 0, "4"},
        {"/36", 18, 0, 18, "8"},
    };
    expect_same_with_one_and_several(cases, std::size(cases));
}

// A key pressed during the diagonal search ends the run where the attempt
// that met it starts, with status 1 and nothing printed after the counters
// of the attempts before it; the plan on the calling thread meets it as the
// one-thread loop does.
TEST(ParallelRuns, AKeyInTheDiagonalSearchEndsTheRunAsOnOneWorker) {
    const OneWorkerAfter restore;
    const Outcome one = run_with("/34", 9, 0, 3, "1", kKeyAfterChecks);
    const Outcome many = run_with("/34", 9, 0, 3, "6", kKeyAfterChecks);
    EXPECT_EQ(one.status, 1);
    EXPECT_TRUE(one.files.empty());
    EXPECT_NE(one.console.find("1:2:"), std::string::npos) << "attempts were made before the key";
    EXPECT_EQ(one.console.substr(one.console.size() - 1), ":") << "nothing follows the last counter";
    EXPECT_EQ(many.status, one.status);
    EXPECT_EQ(many.console, one.console);
    EXPECT_EQ(many.files, one.files);
}

// No type chosen: every attempt fails, so all of them are taken in and the
// failure line follows.
TEST(ParallelRuns, RunWithoutAcceptedAttemptMatchesOneWorker) {
    const Case cases[] = {{"/17", 12, 0, 0, "8"}, {"/1733", 5, 5, 5, "3"}};
    expect_same_with_one_and_several(cases, std::size(cases));
}

// The golden table, run with several workers: the processor count decides
// when KZGEN_THREADS is not set.
TEST(ParallelRuns, GoldenDigestsHoldWithSeveralWorkers) {
    const OneWorkerAfter restore;
    std::ifstream in(KZ_GOLDEN_FILE);
    ASSERT_TRUE(in) << "missing " << KZ_GOLDEN_FILE;
    int lines = 0;
    for (std::string expected; std::getline(in, expected);) {
        std::istringstream fields(expected);
        std::string arg, time;
        fields >> arg >> time;
        int h = 0, m = 0, s = 0;
        ASSERT_EQ(std::sscanf(time.c_str(), "%d:%d:%d", &h, &m, &s), 3) << expected;
        fake::reset();
        fake::set_clock(h, m, s);
        fake::platform().processors = 6;
        const test::RunResult result = test::run_program({arg});
        settle_workers();
        EXPECT_EQ(worker_count(), 6);
        const test::GoldenRun run = test::golden_run(arg, time, result.status, result.console, fake::platform().files);
        if (run.line != expected) {
            EXPECT_EQ(run.line, expected)
                << test::golden_difference(expected, run, test::golden_transcript_path(KZ_GOLDEN_FILE, arg, time));
        }
        ++lines;
    }
    EXPECT_GT(lines, 20);
}

// KZGEN_THREADS must be a whole number from 1 to 1024; anything else ends the
// run before the start pause with one line on standard error and status 2.
TEST(WorkerCount, FromTheEnvironmentOrTheProcessors) {
    const OneWorkerAfter restore;
    struct Setting {
        const char* value;  // nullptr: not set
        int processors;
        int expected;       // 0: rejected
    } settings[] = {
        {nullptr, 1, 1}, {nullptr, 15, 15}, {nullptr, 5000, 1024}, {"1", 15, 1}, {"7", 1, 7},
        {"1024", 1, 1024}, {"0", 4, 0}, {"-1", 4, 0}, {"1025", 4, 0}, {"abc", 4, 0}, {"4x", 4, 0},
        {"", 4, 0}, {" 4", 4, 0}, {"+4", 4, 0}, {"99999999999999999999", 4, 0},
    };
    for (const Setting& s : settings) {
        fake::reset();
        fake::platform().processors = s.processors;
        if (s.value != nullptr) fake::platform().environment["KZGEN_THREADS"] = s.value;
        const char* shown = s.value != nullptr ? s.value : "(unset)";
        EXPECT_EQ(workers_from_environment(), s.expected) << shown;
        if (s.expected != 0) {
            EXPECT_EQ(fake::platform().errors, "") << shown;
            continue;
        }
        const std::string& errors = fake::platform().errors;
        EXPECT_NE(errors.find("KZGEN_THREADS"), std::string::npos) << shown;
        EXPECT_EQ(errors.find('\n'), errors.size() - 1) << shown << ": one line";

        // The whole run: status 2 before the start pause reads the clock,
        // nothing on the console, no file.
        fake::reset();
        fake::platform().environment["KZGEN_THREADS"] = s.value;
        const test::RunResult run = test::run_program({"/11"});
        EXPECT_EQ(run.status, 2) << shown;
        EXPECT_EQ(run.console, "") << shown;
        EXPECT_EQ(fake::platform().readings, 0) << shown << ": the clock was read";
        EXPECT_TRUE(fake::platform().files.empty()) << shown;
    }
}

}  // namespace
}  // namespace kz
