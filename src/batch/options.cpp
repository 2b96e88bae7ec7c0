// kzbatch [-j N] [--from HH:MM:SS] [--count N] [--out DIR] [--force] [-q] SWITCH
#include "batch/options.h"

#include <cstring>

#include "batch/naming.h"
#include "generate/puzzle_spec.h"

namespace kz::batch {

const char* const kUsage =
    "usage: kzbatch [-j N] [--from HH:MM:SS] [--count N] [--out DIR] [--force] [-q] SWITCH\n"
    "\n"
    "Makes, for each of COUNT seconds from FROM on, the puzzle that `kzgen SWITCH`\n"
    "makes when its start pause ends at that second, each in its own folder\n"
    "DIR/<switch without slash>-HHMMSS/ (kz.htm, kz_k.htm, kz.txt, images/), and\n"
    "writes the overview DIR/index.html.\n"
    "\n"
    "  -j N             puzzles made at once (default: the processors available)\n"
    "  --from HH:MM:SS  first second (default 00:00:00)\n"
    "  --count N        seconds, 1 to 86400 (default 7); after 23:59:59 comes 00:00:00\n"
    "  --out DIR        where the folders go (default .); created if missing\n"
    "  --force          make folders again that are already complete\n"
    "  -q               no progress line\n"
    "  --help           this text\n"
    "  --version        the version\n";

namespace {

constexpr int kMaxJobs = 1024;

// A whole decimal number from lo to hi, nothing else.
bool parse_number(const char* text, int lo, int hi, int& value) {
    if (*text == '\0') return false;
    long long v = 0;
    for (const char* p = text; *p != '\0'; ++p) {
        if (*p < '0' || *p > '9') return false;
        v = v * 10 + (*p - '0');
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

}  // namespace

bool split_valued_option(const std::string& arg, std::string& name, std::string& value) {
    if (arg.rfind("-j", 0) == 0 && arg.size() > 2 && arg[2] != '-') {
        name = "-j";
        value = arg.substr(2);
        return true;
    }
    if (const std::size_t eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
        name = arg.substr(0, eq);
        value = arg.substr(eq + 1);
        return true;
    }
    name = arg;
    value.clear();
    return false;
}

ParseResult parse_options(int argc, const char* const* argv, BatchOptions& options, std::string& error) {
    bool have_switch = false;
    bool options_done = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (options_done || arg.empty() || arg[0] != '-' || arg == "-") {
            if (have_switch) {
                error = "one switch only (got " + options.sw + " and " + arg + ")";
                return kParseError;
            }
            options.sw = arg;
            have_switch = true;
            continue;
        }
        if (arg == "--") {
            options_done = true;
            continue;
        }
        if (arg == "--help" || arg == "-h") return kParsedHelp;
        if (arg == "--version") return kParsedVersion;
        if (arg == "--force") {
            options.force = true;
            continue;
        }
        if (arg == "-q" || arg == "--quiet") {
            options.quiet = true;
            continue;
        }
        // The options with a value: "-j N", "-jN", "--from T", "--from=T", ...
        std::string name;
        std::string value;
        const bool have_value = split_valued_option(arg, name, value);
        if (name != "-j" && name != "--jobs" && name != "--from" && name != "--count" && name != "--out") {
            error = "unknown option " + arg;
            return kParseError;
        }
        if (!have_value) {
            if (i + 1 >= argc) {
                error = "option " + name + " needs a value";
                return kParseError;
            }
            value = argv[++i];
        }
        if (name == "-j" || name == "--jobs") {
            if (!parse_number(value.c_str(), 1, kMaxJobs, options.jobs)) {
                error = "-j wants a number of workers from 1 to " + std::to_string(kMaxJobs) + " (got '" + value + "')";
                return kParseError;
            }
        } else if (name == "--from") {
            if (!parse_time(value.c_str(), options.from)) {
                error = "--from wants a time HH:MM:SS from 00:00:00 to 23:59:59 (got '" + value + "')";
                return kParseError;
            }
        } else if (name == "--count") {
            if (!parse_number(value.c_str(), 1, kSecondsPerDay, options.count)) {
                error = "--count wants a number of seconds from 1 to 86400 (got '" + value + "')";
                return kParseError;
            }
        } else {
            if (value.empty()) {
                error = "--out wants a directory (got an empty name)";
                return kParseError;
            }
            options.out = value;
        }
    }
    if (!have_switch) {
        error = "no switch given (for example /15); see kzbatch --help";
        return kParseError;
    }
    return kParsedRun;
}

std::optional<PuzzleSpec> check_switch(const std::string& sw, std::string& error) {
    // With its slash, a kind and a type (see generate/puzzle_spec.h): kzgen
    // reads a switch without its slash as an easy puzzle, and a batch of those
    // would take the folder names of the slashed switch's.
    const std::optional<PuzzleSpec> spec = parse_switch(sw, error);
    if (!spec) return std::nullopt;
    const std::string stem = switch_stem(sw);
    bool nameable = !stem.empty() && stem.size() <= 64 && stem[0] != '.' && stem[0] != '-';
    for (char c : stem) nameable = nameable && name_char(c);
    if (!nameable) {
        error = "switch " + sw + " cannot name a folder (letters, digits and _ - + . , = only)";
        return std::nullopt;
    }
    return spec;
}

}  // namespace kz::batch
