// The command-line reader of core/options.h on a small table of its own:
// what each form of a word sets, where the reading ends, the messages, and
// the usage lines made from the table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/options.h"
#include "core/version.h"

namespace kz {
namespace {

// What the rows set, written down in order, so that a case sees both the
// values and the order in which they came.
struct Seen {
    std::vector<std::string> events;
};

bool record(Seen& s, const std::string& what, const std::string& value) {
    s.events.push_back(what + "=" + value);
    return true;
}

constexpr Option<Seen> kRows[] = {
    {"-j", "--jobs", "N", "workers", [](Seen& s, const std::string& v, std::string&) { return record(s, "j", v); }},
    {"--out", nullptr, "DIR", "folder", [](Seen& s, const std::string& v, std::string&) { return record(s, "out", v); }},
    {"--level", nullptr, "L", "refuses bad",
     [](Seen& s, const std::string& v, std::string& error) {
         if (v == "bad") {
             error = "--level refuses 'bad'";
             return false;
         }
         return record(s, "level", v);
     }},
    {"--force", nullptr, nullptr, "again", [](Seen& s, const std::string& v, std::string&) { return record(s, "force", v); }},
    {"-q", "--quiet", nullptr, "quiet", [](Seen& s, const std::string& v, std::string&) { return record(s, "q", v); }},
    {"--help", "-h", nullptr, "this text", nullptr, ParseResult::kHelp},
    {"--version", nullptr, nullptr, "the version", nullptr, ParseResult::kVersion},
};

constexpr CommandLine<Seen> kLine{
    "kztool", kRows, [](Seen& s, const std::string& word, std::string&) { return record(s, "operand", word); }, 10};

TEST(CommandLine, EveryFormOfAWordAgainstOneTable) {
    struct Case {
        std::vector<std::string> args;
        ParseResult result;
        std::vector<std::string> events;  // what was set, in order
        const char* error;                // the message of a fault, else ""
    };
    const Case cases[] = {
        {{}, ParseResult::kRun, {}, ""},
        {{"--out", "a", "--out=b", "--jobs", "3", "-j4", "-j", "5"},
         ParseResult::kRun,
         {"out=a", "out=b", "j=3", "j=4", "j=5"},
         ""},
        // The value is the next word whatever it looks like; "=" splits once.
        {{"--out", "--force", "--out=x=y", "--out="}, ParseResult::kRun, {"out=--force", "out=x=y", "out="}, ""},
        {{"--force", "--quiet", "-q"}, ParseResult::kRun, {"force=", "q=", "q="}, ""},
        // Operands: words without a leading -, "-" itself, the empty word,
        // and everything after --, which is taken once.
        {{"a", "-", "", "--", "--force", "-j", "--"},
         ParseResult::kRun,
         {"operand=a", "operand=-", "operand=", "operand=--force", "operand=-j", "operand=--"},
         ""},
        // --help and --version end the reading where they stand.
        {{"--force", "-h", "--bogus"}, ParseResult::kHelp, {"force="}, ""},
        {{"--version", "--out"}, ParseResult::kVersion, {}, ""},
        {{"--", "--help"}, ParseResult::kRun, {"operand=--help"}, ""},
        // Faults end it too, with the message.
        {{"--force", "--bogus", "--help"},
         ParseResult::kError,
         {"force="},
         "unknown option '--bogus' (kztool --help shows the usage)"},
        {{"--bogus=1"}, ParseResult::kError, {}, "unknown option '--bogus' (kztool --help shows the usage)"},
        {{"-qx"}, ParseResult::kError, {}, "unknown option '-qx' (kztool --help shows the usage)"},
        {{"-j-3"}, ParseResult::kError, {}, "unknown option '-j-3' (kztool --help shows the usage)"},
        {{"---out", "a"}, ParseResult::kError, {}, "unknown option '---out' (kztool --help shows the usage)"},
        {{"-J5"}, ParseResult::kError, {}, "unknown option '-J5' (kztool --help shows the usage)"},
        {{"a", "--out"}, ParseResult::kError, {"operand=a"}, "option '--out' needs a value (kztool --help shows the usage)"},
        {{"--jobs"}, ParseResult::kError, {}, "option '--jobs' needs a value (kztool --help shows the usage)"},
        {{"--force=yes"}, ParseResult::kError, {}, "option '--force' takes no value (kztool --help shows the usage)"},
        {{"--help=1"}, ParseResult::kError, {}, "option '--help' takes no value (kztool --help shows the usage)"},
        {{"--level=ok", "--level", "bad", "--out", "x"}, ParseResult::kError, {"level=ok"}, "--level refuses 'bad'"},
    };
    for (const Case& c : cases) {
        std::vector<const char*> argv{"kztool"};
        std::string shown;
        for (const std::string& a : c.args) {
            argv.push_back(a.c_str());
            shown += " [" + a + "]";
        }
        Seen seen;
        std::string error;
        EXPECT_EQ(parse_command_line(kLine, static_cast<int>(argv.size()), argv.data(), seen, error), c.result) << shown;
        EXPECT_EQ(seen.events, c.events) << shown;
        EXPECT_EQ(error, c.error) << shown;
    }
}

TEST(CommandLine, UsageLinesComeFromTheTable) {
    EXPECT_EQ(usage_text("usage: kztool\n", kLine),
              "usage: kztool\n"
              "  -j N      workers\n"
              "  --out DIR folder\n"
              "  --level L refuses bad\n"
              "  --force   again\n"
              "  -q        quiet\n"
              "  --help    this text\n"
              "  --version the version\n");
    // A later line of a help text goes under its first; a name as wide as
    // the column or wider still gets a space.
    EXPECT_EQ(usage_lines("--title", "TEXT", "the title\nor the site's", 8), "  --title TEXT the title\n"
                                                                           "          or the site's\n");
    EXPECT_EQ(usage_lines("--diagonal", nullptr, "diagonal", 10), "  --diagonal diagonal\n");
    EXPECT_EQ(version_line("kztool"), std::string("kztool ") + std::string(kVersion) + "\n");
}

}  // namespace
}  // namespace kz
