// kzgen's command: the random sequence, the clock helpers, reading the
// switch and the console texts as bytes.
#include <gtest/gtest.h>

#include <string>

#include "generate/attempt_loop.h"
#include "commands/console_texts.h"
#include "generate/generator.h"
#include "core/random.h"
#include "support/fake_platform.h"
#include "support/fixtures.h"

namespace kz {
namespace {

// kzgen's reading of its command line, into the tests' generator.
std::optional<int> read_switch(Generator& gen, int argc, const char* const* argv) {
    // Calls the three-argument overload, which only fills a PuzzleSpec. A returned number is the
    // status to end the run with, and then the generator's settings are left untouched; an empty
    // result means carry on.
    PuzzleSpec asked;
    const std::optional<int> end = read_switch(argc, argv, asked);
    if (!end) apply_switch_settings(gen, asked);
    return end;
}

TEST(RandomSequence, FollowsTheLinearCongruentialRecurrence) {
    generator.random.seed(1);
    // From seed 1 the first state is 1 * 214013 + 2531011 = 2745024, and its bits 16 to 30 give
    // 41.
    const int expected[] = {41, 18467, 6334, 26500, 19169};
    for (int value : expected) EXPECT_EQ(generator.random.next(), value);

    generator.random.seed(0xFFFFFFFFu);  // wraps modulo 2^32
    // Unsigned arithmetic wraps by definition. The seed acts as -1, so the state is 2531011 -
    // 214013 = 2316998 and the number drawn is 35.
    const std::uint32_t state = 0xFFFFFFFFu * 214013u + 2531011u;
    EXPECT_EQ(generator.random.next(), static_cast<int>((state >> 16) & 0x7FFF));
}

TEST(RandomSequence, SkippingEqualsDrawingOneByOne) {
    // skip(n) must return the n-th number and 0 for n = 0, as `last` does here. The largest count
    // is the clock value of 23:59:59.
    for (int n : {0, 1, 2, 3, 1000, 65537, 23059059}) {
        generator.random.seed(13045007);
        int last = 0;
        for (int i = 0; i < n; ++i) last = generator.random.next();
        // One more draw shows that skip leaves the same state behind, not just the same return
        // value.
        const int following = generator.random.next();
        generator.random.seed(13045007);
        EXPECT_EQ(generator.random.skip(n), last) << n;
        EXPECT_EQ(generator.random.next(), following) << n;
    }
}

TEST(RandomSequence, DrawIsTheNextNumberModuloM) {
    generator.random.seed(1);
    EXPECT_EQ(generator.random.draw(9), 41 % 9);
    // 41 % 9 is 5 and 18467 % 39 is 20. The second draw starts from 18467, so each draw uses up
    // exactly one number.
    EXPECT_EQ(generator.random.draw(39), 18467 % 39);
}

TEST(Clock, ValueReplacesColonsWithZeros) {
    struct Case { int h, m, s, value; };
    // The value is h * 1000000 + m * 1000 + s, so 13:45:07 gives 13045007 and 9:05:00 gives
    // 9005000.
    const Case cases[] = {{13, 45, 7, 13045007}, {0, 0, 0, 0}, {23, 59, 59, 23059059}, {9, 5, 0, 9005000}};
    for (const Case& c : cases) {
        fake::reset();
        fake::set_clock(c.h, c.m, c.s);
        EXPECT_EQ(clock_value(), c.value) << c.h << ":" << c.m << ":" << c.s;
    }
}

TEST(Clock, PauseWaitsUntilMoreThanNSecondsHavePassed) {
    fake::reset();
    fake::set_clock(10, 20, 30);
    pause_seconds(1);
    // Starting at second 30, a pause of 1 ends at 32: second 31 is exactly one later, not more
    // than one.
    EXPECT_EQ(fake::platform().clock_seconds, 10 * 3600 + 20 * 60 + 32);

    // At hh:mm:59 the minute change ends the wait after one second.
    fake::set_clock(10, 20, 59);
    // The value jumps from 10020059 to 10021000 at the minute change, far more than 2, although
    // only one second has passed.
    pause_seconds(2);
    EXPECT_EQ(fake::platform().clock_seconds, 10 * 3600 + 21 * 60);

    // Midnight: the value falls below the start.
    fake::set_clock(23, 59, 59);
    // The value would have to exceed 23059061, but no clock value is above 23059059. Only the drop
    // to 0 at midnight can end this wait.
    pause_seconds(2);
    EXPECT_EQ(fake::platform().clock_seconds, 0);
}

TEST(Clock, SeedDrawsAsManyNumbersAsTheClockValue) {
    fake::reset();
    fake::platform().readings_per_second = 1 << 30;  // the clock stands still
    fake::set_clock(0, 0, 5);
    const int last = seed_random(generator);
    // Taken before the reseeding below, because both sequences come from the same generator.
    const int after_seed = generator.random.next();
    // The clock value 5 is both the seed and the number of draws.
    generator.random.seed(5);
    int expected = 0;
    for (int i = 0; i < 5; ++i) expected = generator.random.next();
    EXPECT_EQ(last, expected);
    // Equal next numbers show that seed_random drew neither more nor fewer than five.
    EXPECT_EQ(after_seed, generator.random.next());
}

// One switch and the settings expected from it. symmetry and minimize are character codes, except
// that a fourth switch character of 3 gives minimize the number 0, not '0'.
struct SwitchCase {
    const char* arg;
    int type, level, search;
    char symmetry, minimize;
};

TEST(Switch, SetsTypeDifficultySymmetryAndThinning) {
    // Second characters 2 to 5 give levels 1 to 4; a first character of 2 or 3 adds 3 to the type,
    // and 3 also sets the search flag except for "/36". Without a leading slash the type is 1, yet
    // the later positions are still read: the 2 in "abc2" sets the symmetry.
    const SwitchCase cases[] = {
        {"/11", 1, 0, 0, '1', '2'},   {"/12", 2, 1, 0, '1', '2'},  {"/13", 2, 2, 0, '1', '2'},
        {"/14", 2, 3, 0, '1', '2'},   {"/15", 2, 4, 0, '1', '2'},  {"/16", 3, 0, 0, '1', '2'},
        {"/21", 4, 0, 0, '1', '2'},   {"/25", 5, 4, 0, '1', '2'},  {"/26", 6, 0, 0, '1', '2'},
        {"/31", 4, 0, 1, '1', '2'},   {"/35", 5, 4, 1, '1', '2'},  {"/36", 6, 0, 0, '1', '2'},
        {"/2133", 4, 0, 0, '0', 0},   {"/1522", 2, 4, 0, '2', '1'}, {"/1112", 1, 0, 0, '1', '1'},
        {"/1121", 1, 0, 0, '2', '2'}, {"/1", 0, 0, 0, '1', '2'},   {"/17", 0, 0, 0, '1', '2'},
        {"abc2", 1, 0, 0, '2', '2'},  {"x", 1, 0, 0, '1', '2'},    {"", 1, 0, 0, '1', '2'},
        {"/1133zz", 1, 0, 0, '0', 0},
    };
    for (const SwitchCase& c : cases) {
        fake::reset();
        const char* argv[] = {"kzgen", c.arg, nullptr};
        // Clears what the previous row set, so a setting that is not written cannot pass on an old
        // value.
        test::reset_state();
        ASSERT_FALSE(read_switch(generator, 2, argv).has_value()) << c.arg;
        EXPECT_EQ(solver.puzzle_type, static_cast<PuzzleType>(c.type)) << c.arg;
        EXPECT_EQ(solver.difficulty_level, c.level) << c.arg;
        EXPECT_EQ(generator.settings.diagonal_search, c.search) << c.arg;
        EXPECT_EQ(static_cast<char>(generator.settings.symmetry_mode), c.symmetry) << c.arg;
        EXPECT_EQ(static_cast<char>(generator.settings.minimize_mode), c.minimize) << c.arg;
        // An accepted switch prints nothing.
        EXPECT_EQ(fake::platform().console, "") << c.arg;
    }
}

// Expected text before conversion by test::sjis. The short form is cut from it and the byte test
// searches it, so an edit here affects three tests.
const char* const kLongUsage =
    "\nこのプログラムはナンバープレイスの問題を自動作成するものです。\n"
    "作成された問題は kz.htm という名前で保存されます。\n"
    "作られた問題の善し悪しはあなたの普段の行い次第です。\n"
    "但し、たまには間違える事もあるかも知れないのでそのつもりで。\n"
    "使用方法\n"
    " kzgen/switch\n"
    "    switch 第１文字　1:普通の問題\n"
    "                     2:斜めにも１～９が揃う問題\n"
    " 　                  3:２と同じ（時間がかかるが出来る確率は高い）\n"
    "   　      第２文字  1:普通の問題\n"
    "     　              2:難問１（やや難問だが理詰めで解ける）\n"
    "     　              3:難問２（難問だが理詰めで解ける）\n"
    "     　              4:難問３_１（超難問だが理詰めで解ける）\n"
    "     　              5:難問３_２（超難問だが理詰めで解ける）\n"
    "       　            6:難問４（山勘が必要）\n"
    "         　第３文字  1:左右対称\n"
    "           　        2:回転対称\n"
    "                     3:非対称\n"
    "           第４文字  1:そのまま\n"
    "                     2:文字数を最小にします（対称にはなりません）\n\n"
    "　本プログラムはコマンドラインで使用してください\n"
    "　Enter を押してください とりあえず簡単な問題を作ります\n";

TEST(Usage, LongFormWaitsForOneCharacterAndMakesAnEasyPuzzle) {
    test::reset_state();
    fake::reset();
    // The extra characters show that only one is consumed, rather than the whole input.
    fake::platform().input = "\nrest";
    const char* argv[] = {"kzgen", nullptr};
    read_switch(generator, 1, argv);
    EXPECT_EQ(fake::platform().console, test::sjis(kLongUsage));
    EXPECT_EQ(fake::platform().input_read, 1u);
    EXPECT_EQ(solver.puzzle_type, PuzzleType::kOrdinaryEasy);
    // Differs from an argument without a slash, such as "x", which gives the same type but
    // symmetry '1'.
    EXPECT_EQ(static_cast<char>(generator.settings.symmetry_mode), '0');
    EXPECT_EQ(static_cast<char>(generator.settings.minimize_mode), '2');
}

TEST(Usage, ShortFormEndsTheRunWithStatusZero) {
    // The first switch character is not 1, 2 or 3; for "/" it is the string's terminator.
    for (const char* arg : {"/9", "/", "/0", "/41"}) {
        test::reset_state();
        fake::reset();
        const char* argv[] = {"kzgen", arg, nullptr};
        EXPECT_EQ(read_switch(generator, 2, argv), std::optional<int>(0)) << arg;
        EXPECT_EQ(test::run_program({arg}).status, 0) << arg;
        EXPECT_TRUE(fake::platform().files.empty()) << arg;
        // Drops earlier output, so the comparison below sees the text of a single call.
        fake::platform().console.clear();
        read_switch(generator, 2, argv);
        std::string expected = kLongUsage;
        // find gives the start of the closing phrase, so its size is added to keep the phrase and
        // one newline. The blank line and the prompt for Enter are cut off.
        expected = expected.substr(0, expected.find("（対称にはなりません）\n") + std::string("（対称にはなりません）\n").size());
        EXPECT_EQ(fake::platform().console, test::sjis(expected.c_str())) << arg;
    }
}

TEST(ConsoleBytes, SpacesAndWaveDashAreCodePage932) {
    // Ideographic space 81 40, wave dash 81 60, full-width digits 82 50..
    EXPECT_EQ(test::sjis("　"), "\x81\x40");
    // Full-width digits are consecutive: 1 is 82 50, so 9 is 82 58.
    EXPECT_EQ(test::sjis("１～９"), "\x82\x50\x81\x60\x82\x58");
    const std::string usage = test::sjis(kLongUsage);
    // The literal is split before "3:" because a hex escape takes in every hex digit after it, and
    // \x20 followed by 3 would be read as \x203.
    EXPECT_NE(usage.find("\x81\x40\x20\x20\x20\x20\x20\x20\x20\x20\x20\x20\x20\x20\x20\x20\x20\x20\x20\x20"
                         "3:"),
              std::string::npos);  // row 9: ideographic space, then 18 spaces
}

struct BannerCase {
    const char* arg;
    const char* progress;
};

TEST(Banner, ProgressLineByDifficultyAndGuess) {
    // The second switch character picks the text: "/16" and "/26" share one, and so do "/14" and
    // "/35", whose levels are 3 and 4. "/17" gets the ordinary line.
    const BannerCase cases[] = {
        {"/11", "          ***** 只今作成中 *****\n"},
        {"/17", "          ***** 只今作成中 *****\n"},
        {"/12", "      ***** 只今やや難問作成中 *****\n"},
        {"/23", "        ***** 只今難問作成中 *****\n"},
        {"/14",
         "       ***** 只今超難問作成中 *****\n　出来た作品が超難問ではない場合もあります\n     悪しからず\n"
         "          少々時間がかかります\n"},
        {"/35",
         "       ***** 只今超難問作成中 *****\n　出来た作品が超難問ではない場合もあります\n     悪しからず\n"
         "          少々時間がかかります\n"},
        {"/16", "       ***** 只今山勘問題作成中 *****\n"},
        {"/26", "       ***** 只今山勘問題作成中 *****\n"},
    };
    for (const BannerCase& c : cases) {
        test::reset_state();
        fake::reset();
        const char* argv[] = {"kzgen", c.arg, nullptr};
        PuzzleSpec asked;
        // Uses the three-argument form, since the banner needs only the PuzzleSpec and no
        // generator settings.
        read_switch(2, argv, asked);
        show_banner(asked);
        const std::string expected = std::string("\n  ＫＺＧＥＮ問題自動作成プログラム \n\n") + c.progress;
        EXPECT_EQ(fake::platform().console, test::sjis(expected.c_str())) << c.arg;
    }
}

TEST(ResultLines, AreByteExact) {
    fake::reset();
    print_attempt_counter(1);
    print_attempt_counter(27);
    print_success();
    print_failure();
    // Comparing after all four calls also fixes how the pieces join: the counters follow each
    // other on one line.
    EXPECT_EQ(fake::platform().console,
              test::sjis("1:27:\n          ***** 出来ました *****\n　  作品が気に入って頂ければ幸いです\n"
                         "    ***** 残念ながら出来ませんでした *****\n"));
}

TEST(AttemptLimit, ByType) {
    // Indexed by type: 4 to 6 repeat the limits of 1 to 3, and type 0 has the same limit as type
    // 3.
    const int expected[] = {5000, 30000, 15000, 5000, 30000, 15000, 5000};
    for (int type = 0; type <= 6; ++type) EXPECT_EQ(attempt_limit(static_cast<PuzzleType>(type)), expected[type]) << type;
}

}  // namespace
}  // namespace kz
