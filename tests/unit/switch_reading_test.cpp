// The one reading of a switch (generate/switch_reading.h) and the one call that
// makes the puzzle of a PuzzleSpec at a clock value (make_puzzle_at): kzgen reads
// its argument through the same decoding, and the call makes kzgen's puzzle,
// byte for byte in its files, on one worker, on several, and on threads that
// share their attempts as kzbatch's and kzsite's do.
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "commands/console_texts.h"
#include "commands/kzgen_run.h"
#include "generate/attempt_loop.h"
#include "generate/parallel_attempts.h"
#include "generate/switch_reading.h"
#include "output/puzzle_files.h"
#include "solver/solution_path.h"
#include "support/fake_platform.h"
#include "support/fixtures.h"

namespace kz {
namespace {

struct Row {
    const char* sw;
    PuzzleType type;
    int level;
    bool search;
};

// The switch table, row by row.
TEST(SwitchSpec, EveryRowOfTheSwitchTable) {
    using enum PuzzleType;
    const Row rows[] = {
        {"/11", kOrdinaryEasy, 0, false},      {"/12", kOrdinaryTechnique, 1, false}, {"/13", kOrdinaryTechnique, 2, false},
        {"/14", kOrdinaryTechnique, 3, false}, {"/15", kOrdinaryTechnique, 4, false}, {"/16", kOrdinaryGuess, 0, false},
        {"/21", kDiagonalEasy, 0, false},      {"/22", kDiagonalTechnique, 1, false}, {"/23", kDiagonalTechnique, 2, false},
        {"/24", kDiagonalTechnique, 3, false}, {"/25", kDiagonalTechnique, 4, false}, {"/26", kDiagonalGuess, 0, false},
        {"/31", kDiagonalEasy, 0, true},       {"/32", kDiagonalTechnique, 1, true},  {"/33", kDiagonalTechnique, 2, true},
        {"/34", kDiagonalTechnique, 3, true},  {"/35", kDiagonalTechnique, 4, true},  {"/36", kDiagonalGuess, 0, false},
    };
    for (const Row& row : rows) {
        std::string error;
        const std::optional<PuzzleSpec> asked = parse_switch(row.sw, error);
        ASSERT_TRUE(asked.has_value()) << row.sw << ": " << error;
        EXPECT_EQ(asked->type, row.type) << row.sw;
        EXPECT_EQ(asked->level, row.level) << row.sw;
        EXPECT_EQ(asked->diagonal_search, row.search) << row.sw;
        EXPECT_EQ(asked->symmetry, Symmetry::kMirror) << row.sw;
        EXPECT_EQ(asked->thinning, Thinning::kKeep) << row.sw;
    }
}

TEST(SwitchSpec, SymmetryAndThinningFromTheThirdAndFourthCharacters) {
    struct Case {
        const char* sw;
        Symmetry symmetry;
        Thinning thinning;
    };
    const Case cases[] = {
        {"/1111", Symmetry::kMirror, Thinning::kKeep},   {"/1112", Symmetry::kMirror, Thinning::kThin},
        {"/1121", Symmetry::kRotation, Thinning::kKeep}, {"/1522", Symmetry::kRotation, Thinning::kThin},
        {"/2133", Symmetry::kNone, Thinning::kUnset},    {"/2132", Symmetry::kNone, Thinning::kUnset},
        {"/119", Symmetry::kMirror, Thinning::kKeep},    {"/1122xyz", Symmetry::kRotation, Thinning::kThin},
    };
    for (const Case& c : cases) {
        const SwitchReading r = decode_switch(c.sw);
        EXPECT_EQ(r.fault, SwitchFault::kNone) << c.sw;
        EXPECT_EQ(r.asked.symmetry, c.symmetry) << c.sw;
        EXPECT_EQ(r.asked.thinning, c.thinning) << c.sw;
    }
}

TEST(SwitchSpec, FaultsAndWhatKzgenStillMakesOfThem) {
    // Without the slash: an easy ordinary puzzle, positions 3 and 4 applying.
    SwitchReading r = decode_switch("abc2");
    EXPECT_EQ(r.fault, SwitchFault::kNoSlash);
    EXPECT_EQ(r.asked.type, PuzzleType::kOrdinaryEasy);
    EXPECT_EQ(r.asked.symmetry, Symmetry::kRotation);
    EXPECT_EQ(decode_switch("").fault, SwitchFault::kNoSlash);
    for (const char* sw : {"/", "/9", "/0", "/A5", "/41"}) EXPECT_EQ(decode_switch(sw).fault, SwitchFault::kBadKind) << sw;
    for (const char* sw : {"/1", "/17", "/30", "/2x"}) {
        r = decode_switch(sw);
        EXPECT_EQ(r.fault, SwitchFault::kNoType) << sw;
        EXPECT_EQ(r.asked.type, PuzzleType::kNone) << sw;
        EXPECT_EQ(r.asked.level, 0) << sw;
    }
    // A NUL ends the switch, as it ends kzgen's argument.
    r = decode_switch(std::string_view("/1\0" "5", 4));
    EXPECT_EQ(r.fault, SwitchFault::kNoType);

    std::string error;
    EXPECT_FALSE(parse_switch("15", error));
    EXPECT_EQ(error, "switch 15 lacks its slash (write /15)");
    EXPECT_FALSE(parse_switch("/9", error));
    EXPECT_EQ(error, "switch /9: its first character must be 1, 2 or 3 (kzgen would only print its usage)");
    EXPECT_FALSE(parse_switch("/17", error));
    EXPECT_EQ(error, "switch /17: its second character must be 1 to 6 (no puzzle type is chosen, every attempt would fail)");
}

// kzgen reads its argument through the same decoding: a switch of every
// kind, without its slash or its type, with characters after the fourth.
TEST(SwitchSpec, KzgenReadsItsArgumentThroughTheSameDecoding) {
    for (const char* arg : {"/11", "/1522", "/2133", "/36", "/31", "/1", "/17", "abc2", "x", "", "/1133zz", "15"}) {
        fake::reset();
        const char* argv[] = {"kzgen", arg, nullptr};
        PuzzleSpec asked;
        asked.type = PuzzleType::kRecordOrdinary;  // no reading gives it
        ASSERT_FALSE(read_switch(2, argv, asked).has_value()) << arg;
        EXPECT_EQ(asked, decode_switch(arg).asked) << arg;
        EXPECT_EQ(fake::platform().console, "") << arg;
    }
}

// The set-up of a puzzle: a fresh record, the random sequence seeded from
// the clock value as seed_random does, the PuzzleSpec's settings, the caller's
// hooks and no others.
TEST(PuzzleAt, StartsFromAFreshRecordSeededByTheClockValue) {
    const PuzzleSpec asked = test::parsed_switch("/1522");
    generator.solver.board.clue_count = 42;
    generator.hooks = kzgen_hooks();
    start_puzzle(generator, asked, 13045007);
    EXPECT_EQ(generator.solver.board.clue_count, 0);
    EXPECT_EQ(generator.solver.puzzle_type, PuzzleType::kOrdinaryTechnique);
    EXPECT_EQ(generator.solver.difficulty_level, 4);
    EXPECT_EQ(generator.settings.symmetry_mode, Symmetry::kRotation);
    EXPECT_EQ(generator.settings.minimize_mode, Thinning::kThin);
    EXPECT_EQ(generator.settings.diagonal_search, 0);
    EXPECT_EQ(generator.hooks.attempt_counter, nullptr);
    EXPECT_EQ(generator.hooks.key_test, nullptr);
    const std::uint32_t state = generator.random.state;
    fake::reset();
    fake::platform().readings_per_second = 1 << 30;  // the clock stands still
    fake::set_clock(13, 45, 7);
    seed_random(generator);
    EXPECT_EQ(generator.random.state, state);
}

struct Case {
    const char* sw;
    int h, m, s;  // kzgen's start pause begins then and ends two seconds later
};

// Every row of the switch table, each symmetry and the thinning pass.
const Case kCases[] = {
    {"/11", 7, 5, 3},     {"/1133", 3, 3, 3},   {"/1122", 16, 40, 21}, {"/1112", 9, 9, 9},   {"/12", 20, 20, 18},
    {"/1233", 12, 12, 12}, {"/13", 6, 6, 6},    {"/1322", 14, 0, 1},   {"/14", 18, 30, 0},   {"/15", 11, 11, 11},
    {"/1522", 7, 7, 7},   {"/16", 8, 8, 8},     {"/1633", 1, 1, 1},    {"/21", 7, 5, 3},     {"/2133", 5, 4, 3},
    {"/22", 1, 2, 3},     {"/23", 17, 17, 17},  {"/2333", 9, 8, 7},    {"/24", 10, 20, 30},  {"/25", 19, 19, 19},
    {"/2422", 2, 2, 2},   {"/26", 3, 33, 33},   {"/31", 7, 5, 3},      {"/32", 8, 9, 10},    {"/33", 4, 5, 6},
    {"/3133", 6, 0, 6}, {"/35", 9, 0, 0},    {"/36", 18, 0, 18},
};

int clock_after_pause(const Case& c) { return c.h * 1000000 + c.m * 1000 + c.s + 2; }

// The files kzgen writes for the case on one worker.
std::map<std::string, std::string> kzgen_files(const Case& c) {
    fake::reset();
    fake::set_clock(c.h, c.m, c.s);
    static const std::string kOneWorker = "1";
    fake::platform().environment["KZGEN_THREADS"] = kOneWorker;
    test::run_program({c.sw});
    return fake::platform().files;
}

// The files of the library's puzzle of the case, written as kzgen writes them.
std::map<std::string, std::string> library_files(const Case& c) {
    fake::reset();
    make_puzzle_at(generator, test::parsed_switch(c.sw), clock_after_pause(c));
    settle_workers();
    if (generator.solver.stop != Stop::kNone || generator.solver.solve_status != SolveStatus::kProgressing) return {};
    record_solution_path(generator.solver);
    build_hint_lists(generator.solver);
    EXPECT_EQ(write_puzzle_files(publish(generator.solver), "."), FileResult::kWritten) << c.sw;
    return fake::platform().files;
}

TEST(PuzzleAt, EverySwitchMakesKzgensFilesOnOneWorkerAndOnSeveral) {
    for (const Case& c : kCases) {
        const std::map<std::string, std::string> expected = kzgen_files(c);
        EXPECT_EQ(expected.size(), 3u) << c.sw << ": kzgen made no puzzle";
        set_worker_count(1);
        EXPECT_EQ(library_files(c), expected) << c.sw << " on one worker";
        set_worker_count(4);
        EXPECT_EQ(library_files(c), expected) << c.sw << " on four workers";
        set_worker_count(1);
    }
}

// kzbatch's and kzsite's way: threads of their own, each making its puzzles
// inside SharedRuns, helping with the others' attempts when done.
TEST(PuzzleAt, ThreadsSharingTheirAttemptsMakeThePuzzlesOfOneThread) {
    struct Made {
        int attempt = -1;
        std::string clues, solution;
    };
    const auto made_of = [](const Generator& gen, int attempt) {
        Made m;
        m.attempt = attempt;
        m.clues = test::grid_text(gen.solver.board.puzzle_grid);
        m.solution = test::grid_text(gen.solver.board.solution_grid);
        return m;
    };
    const std::size_t n = std::size(kCases);
    std::vector<Made> alone(n), shared(n);
    set_worker_count(1);
    for (std::size_t i = 0; i < n; ++i) {
        const int attempt = make_puzzle_at(generator, test::parsed_switch(kCases[i].sw), clock_after_pause(kCases[i]));
        alone[i] = made_of(generator, attempt);
    }

    constexpr int kThreads = 3;
    std::vector<PuzzleSpec> specs;
    for (const Case& c : kCases) specs.push_back(test::parsed_switch(c.sw));
    share_attempts(kThreads);
    std::atomic<std::size_t> next{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&] {
            auto gen = std::make_unique<Generator>();
            {
                const SharedRuns runs;
                for (std::size_t i; (i = next.fetch_add(1)) < n;) {
                    const int attempt = make_puzzle_at(*gen, specs[i], clock_after_pause(kCases[i]));
                    shared[i] = made_of(*gen, attempt);
                }
            }
            help_shared_runs(*gen);
        });
    }
    for (std::thread& t : threads) t.join();
    share_attempts(1);
    for (std::size_t i = 0; i < n; ++i) {
        EXPECT_EQ(shared[i].attempt, alone[i].attempt) << kCases[i].sw;
        EXPECT_EQ(shared[i].clues, alone[i].clues) << kCases[i].sw;
        EXPECT_EQ(shared[i].solution, alone[i].solution) << kCases[i].sw;
    }
}

}  // namespace
}  // namespace kz
