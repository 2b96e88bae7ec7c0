// kzbatch [-j N] [--from HH:MM:SS] [--count N] [--out DIR] [--force] [-q] SWITCH
#include "batch/options.h"

#include <string>

#include "batch/naming.h"
#include "core/options.h"
#include "generate/switch_reading.h"

namespace kz::batch {

namespace {

constexpr int kMaxJobs = 1024;

// A whole decimal number from lo to hi, nothing else.
bool parse_number(const char* text, int lo, int hi, int& value) {
    // Without this test an empty text would pass the loop and count as 0.
    if (*text == '\0') return false;
    long long v = 0;
    for (const char* p = text; *p != '\0'; ++p) {
        if (*p < '0' || *p > '9') return false;
        v = v * 10 + (*p - '0');
        // Checking after each digit keeps v small however long the text is, so it cannot overflow:
        // with hi 1024, "2000" is refused at its fourth digit. Signs and spaces fail the digit
        // test, leading zeros pass, and value is written only on success.
        if (v > hi) return false;
    }
    if (v < lo) return false;
    value = static_cast<int>(v);
    return true;
}

// A character kzbatch lets into a folder name.
bool name_char(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == '-' ||
           c == '+' || c == '.' || c == ',' || c == '=';
}

const char kUsageHead[] =
    "usage: kzbatch [-j N] [--from HH:MM:SS] [--count N] [--out DIR] [--force] [-q] SWITCH\n"
    "\n"
    "Makes, for each of COUNT seconds from FROM on, the puzzle that `kzgen SWITCH`\n"
    "makes when its start pause ends at that second, each in its own folder\n"
    "DIR/<switch without slash>-HHMMSS/ (kz.htm, kz_k.htm, kz.txt, images/), and\n"
    "writes the overview DIR/index.html.\n"
    "\n";

using BatchOption = Option<BatchOptions>;

// A row with a setter stores its value in the options, or returns false with the reason in error.
// The help and version rows have no setter and carry the result that parsing ends with instead.
constexpr BatchOption kOptions[] = {
    {"-j", "--jobs", "N", "puzzles made at once (default: the processors available)",
     [](BatchOptions& o, const std::string& value, std::string& error) {
         // An explicit 0 is refused, although the default 0 in BatchOptions stands for the
         // available processors.
         if (parse_number(value.c_str(), 1, kMaxJobs, o.jobs)) return true;
         error = "-j wants a number of workers from 1 to " + std::to_string(kMaxJobs) + " (got '" + value + "')";
         return false;
     }},
    {"--from", nullptr, "HH:MM:SS", "first second (default 00:00:00)",
     [](BatchOptions& o, const std::string& value, std::string& error) {
         if (parse_time(value.c_str(), o.from)) return true;
         error = "--from wants a time HH:MM:SS from 00:00:00 to 23:59:59 (got '" + value + "')";
         return false;
     }},
    {"--count", nullptr, "N", "seconds, 1 to 86400 (default 7); after 23:59:59 comes 00:00:00",
     [](BatchOptions& o, const std::string& value, std::string& error) {
         // With at most one day of seconds, the wrap past midnight never reaches the same second
         // twice, so no two seconds of a batch share a folder name. From 23:59:59 a count of 2
         // gives 23:59:59 and 00:00:00.
         if (parse_number(value.c_str(), 1, kSecondsPerDay, o.count)) return true;
         error = "--count wants a number of seconds from 1 to 86400 (got '" + value + "')";
         return false;
     }},
    {"--out", nullptr, "DIR", "where the folders go (default .); created if missing",
     [](BatchOptions& o, const std::string& value, std::string& error) {
         if (value.empty()) {
             error = "--out wants a directory (got an empty name)";
             return false;
         }
         o.out = value;
         return true;
     }},
    {"--force", nullptr, nullptr, "make folders again that are already complete",
     [](BatchOptions& o, const std::string&, std::string&) {
         o.force = true;
         return true;
     }},
    {"-q", "--quiet", nullptr, "no progress line",
     [](BatchOptions& o, const std::string&, std::string&) {
         o.quiet = true;
         return true;
     }},
    {"--help", "-h", nullptr, "this text", nullptr, ParseResult::kHelp},
    {"--version", nullptr, nullptr, "the version", nullptr, ParseResult::kVersion},
};

// The one word that is no option is the switch.
bool take_switch(BatchOptions& o, const std::string& word, std::string& error) {
    // The flag, not an empty sw, tells that a switch was given, so an empty word counts as one
    // too. A second word is an error even when it repeats the first.
    if (o.have_switch) {
        error = "one switch only (got " + o.sw + " and " + word + ")";
        return false;
    }
    o.sw = word;
    o.have_switch = true;
    return true;
}

// Parsing and the usage text both work from this one object, so a row in kOptions serves both.
constexpr CommandLine<BatchOptions> kCommandLine{"kzbatch", kOptions, take_switch, 17};

}  // namespace

std::string batch_usage() { return usage_text(kUsageHead, kCommandLine); }

ParseResult parse_options(int argc, const char* const* argv, BatchOptions& options, std::string& error) {
    const ParseResult result = parse_command_line(kCommandLine, argc, argv, options, error);
    // A missing switch matters only when a batch is to run; help and version requests pass through
    // without one.
    if (result == ParseResult::kRun && !options.have_switch) {
        error = "no switch given (for example /15); see kzbatch --help";
        return ParseResult::kError;
    }
    return result;
}

// The switch must first parse as a puzzle, with parse_switch supplying the error if it does not,
// and then its stem must be usable as the start of a folder name.
std::optional<PuzzleSpec> check_switch(const std::string& sw, std::string& error) {
    // With its slash, a kind and a type (see generate/switch_reading.h): kzgen
    // reads a switch without its slash as an easy puzzle, and a batch of those
    // would take the folder names of the slashed switch's.
    const std::optional<PuzzleSpec> asked = parse_switch(sw, error);
    if (!asked) return std::nullopt;
    const std::string stem = switch_stem(sw);
    // The empty test comes first because the later ones read stem[0]. Refusing a leading dot also
    // keeps folder names from starting with kTemporaryPrefix, which marks unfinished work that a
    // later run removes.
    bool nameable = !stem.empty() && stem.size() <= 64 && stem[0] != '.' && stem[0] != '-';
    // One refused character makes the result false for good. A further slash in the stem is
    // refused here, so the name stays a single folder directly in the output directory.
    for (char c : stem) nameable = nameable && name_char(c);
    if (!nameable) {
        error = "switch " + sw + " cannot name a folder (letters, digits and _ - + . , = only)";
        return std::nullopt;
    }
    return asked;
}

}  // namespace kz::batch
