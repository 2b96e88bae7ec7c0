// kzsite [-j N] [--from YYYY-MM-DD] [--days N] [--levels SWITCH,...] [--out DIR]
//        [--title TEXT] [--lang ja|en] [--force] [-q]
#include "site/site_options.h"

#include "batch/options.h"
#include "core/options.h"
#include "core/title_text.h"

namespace kz::site {

// Fills a SiteOptions from kzsite's arguments and also supplies the help text and the title a site
// falls back on in each language. The work is driven by a constant table: each option that sets
// something has a small handler that checks its value, stores it and, when the value is bad,
// returns false with a one-line message in error. Where the rest of the program may need to tell a
// given value from a default, the handler also raises a have_ flag beside the field.
std::string default_title(const std::string& lang) {
    return lang == "en" ? "Number Place of the Day" : "今日の数字のお遊び";
}

namespace {

// Takes digits alone, so a sign, a space or a decimal point is refused, while leading zeros pass
// ("007" gives 7). Testing against hi after each digit stops a long number before v can overflow:
// with hi 3660, "3661" goes 3, 36, 366, 3661 and fails. On failure value keeps what it had.
bool parse_count(const std::string& text, int lo, int hi, int& value) {
    if (text.empty()) return false;
    long long v = 0;
    for (const char ch : text) {
        if (ch < '0' || ch > '9') return false;
        v = v * 10 + (ch - '0');
        if (v > hi) return false;
    }
    // The lower bound has to wait for the last digit, since the beginning of a valid number may be
    // below it.
    if (v < lo) return false;
    value = static_cast<int>(v);
    return true;
}

// The list is cleared first, so the switches given replace the default ones, and a later --levels
// replaces an earlier one. On failure levels is left empty or partly filled.
bool parse_levels(const std::string& text, std::vector<std::string>& levels, std::string& error) {
    levels.clear();
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = text.find(',', start);
        const std::string sw = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        // An empty piece also ends here: for "/11," the second substr starts at the end of the
        // text and gives an empty string.
        if (sw.size() < 2 || sw[0] != '/') {
            error = "--levels wants switches such as /11,/13,/15 separated by commas (got '" + text + "')";
            return false;
        }
        // A play page's path is made of the date and the switch, so the same switch twice would
        // put two puzzles of one date in one place.
        for (const std::string& earlier : levels) {
            if (earlier == sw) {
                error = "--levels names " + sw + " twice";
                return false;
            }
        }
        if (!batch::check_switch(sw, error)) return false;
        levels.push_back(sw);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return true;
}

const char kUsageHead[] =
    "usage: kzsite [-j N] [--from YYYY-MM-DD] [--days N] [--levels SWITCH,...] [--out DIR]\n"
    "              [--title TEXT] [--lang ja|en] [--force] [-q]\n"
    "\n"
    "Writes a daily-puzzle site into DIR: for each of DAYS dates from FROM on, one\n"
    "puzzle per level, each exactly the puzzle kzgen makes at a second of that\n"
    "level's own sequence, never one whose solution grid the site already has.\n"
    "DIR/site.json records them; DIR/index.html shows today's puzzles,\n"
    "DIR/archive.html every date, DIR/feed.json and DIR/feed.xml the newest first,\n"
    "and DIR/YYYY-MM-DD/<switch without slash>/index.html is the play page.\n"
    "\n";

using SiteOption = Option<SiteOptions>;

// A null value name marks an option that takes no value. The help texts spell out the defaults of
// SiteOptions and the limit kMaxDays as plain text, so they have to be changed together with
// those.
constexpr SiteOption kOptions[] = {
    {"-j", "--jobs", "N", "puzzles made at once (default: the processors available)",
     [](SiteOptions& o, const std::string& value, std::string& error) {
         // The lowest accepted number is 1, which leaves the initial 0 to mean that no number was
         // given.
         if (parse_count(value, 1, 1024, o.jobs)) return true;
         error = "-j wants a number of workers from 1 to 1024 (got '" + value + "')";
         return false;
     }},
    {"--from", nullptr, "YYYY-MM-DD", "first date (default: today)",
     [](SiteOptions& o, const std::string& value, std::string& error) {
         if (!parse_date(value, o.from)) {
             error = "--from wants a date YYYY-MM-DD from 1900-01-01 on (got '" + value + "')";
             return false;
         }
         o.have_from = true;
         return true;
     }},
    {"--days", nullptr, "N", "dates, 1 to 3660 (default 7)",
     [](SiteOptions& o, const std::string& value, std::string& error) {
         if (parse_count(value, 1, kMaxDays, o.days)) return true;
         error = "--days wants a number of dates from 1 to " + std::to_string(kMaxDays) + " (got '" + value + "')";
         return false;
     }},
    {"--levels", nullptr, "S,...", "switches, one puzzle each per date (default /11,/13,/15)",
     [](SiteOptions& o, const std::string& value, std::string& error) {
         if (!parse_levels(value, o.levels, error)) return false;
         o.have_levels = true;
         return true;
     }},
    {"--out", nullptr, "DIR", "the site's folder (default .); created if missing",
     [](SiteOptions& o, const std::string& value, std::string& error) {
         if (value.empty()) {
             error = "--out wants a directory (got an empty name)";
             return false;
         }
         o.out = value;
         return true;
     }},
    {"--title", nullptr, "TEXT", "the site's title",
     [](SiteOptions& o, const std::string& value, std::string& error) {
         error = title_error("--title", value);
         if (!error.empty()) return false;
         o.title = value;
         o.have_title = true;
         return true;
     }},
    {"--lang", nullptr, "ja|en", "the pages' language (default ja)",
     [](SiteOptions& o, const std::string& value, std::string& error) {
         // The pages treat whatever is not exactly "en" as Japanese, so a misspelt language has to
         // be stopped here.
         if (value != "ja" && value != "en") {
             error = "--lang wants ja or en (got '" + value + "')";
             return false;
         }
         o.lang = value;
         o.have_lang = true;
         return true;
     }},
    {"--force", nullptr, nullptr, "make every page again from the manifest",
     [](SiteOptions& o, const std::string&, std::string&) {
         o.force = true;
         return true;
     }},
    {"-q", "--quiet", nullptr, "no progress line",
     [](SiteOptions& o, const std::string&, std::string&) {
         o.quiet = true;
         return true;
     }},
    {"--help", "-h", nullptr, "this text", nullptr, ParseResult::kHelp},
    {"--version", nullptr, nullptr, "the version", nullptr, ParseResult::kVersion},
};

// kzsite takes no word but its options.
bool refuse_operand(SiteOptions&, const std::string& word, std::string& error) {
    error = "unexpected argument '" + word + "'; see kzsite --help";
    return false;
}

// The parser and the help text both read this one description, so a row added to kOptions reaches
// both.
constexpr CommandLine<SiteOptions> kCommandLine{"kzsite", kOptions, refuse_operand, 19};

}  // namespace

std::string site_usage() { return usage_text(kUsageHead, kCommandLine); }

ParseResult parse_site_options(int argc, const char* const* argv, SiteOptions& options, std::string& error) {
    return parse_command_line(kCommandLine, argc, argv, options, error);
}

}  // namespace kz::site
