// kzsite [-j N] [--from YYYY-MM-DD] [--days N] [--levels SWITCH,...] [--out DIR]
//        [--title TEXT] [--lang ja|en] [--force] [-q]
#include "site/site_options.h"

#include "batch/options.h"
#include "core/title_text.h"

namespace kz::site {

const char* const kSiteUsage =
    "usage: kzsite [-j N] [--from YYYY-MM-DD] [--days N] [--levels SWITCH,...] [--out DIR]\n"
    "              [--title TEXT] [--lang ja|en] [--force] [-q]\n"
    "\n"
    "Writes a daily-puzzle site into DIR: for each of DAYS dates from FROM on, one\n"
    "puzzle per level, each exactly the puzzle kzgen makes at a second of that\n"
    "level's own sequence, never one whose solution grid the site already has.\n"
    "DIR/site.json records them; DIR/index.html shows today's puzzles,\n"
    "DIR/archive.html every date, DIR/feed.json and DIR/feed.xml the newest first,\n"
    "and DIR/YYYY-MM-DD/<switch without slash>/index.html is the play page.\n"
    "\n"
    "  -j N               puzzles made at once (default: the processors available)\n"
    "  --from YYYY-MM-DD  first date (default: today)\n"
    "  --days N           dates, 1 to 3660 (default 7)\n"
    "  --levels S,...     switches, one puzzle each per date (default /11,/13,/15)\n"
    "  --out DIR          the site's folder (default .); created if missing\n"
    "  --title TEXT       the site's title\n"
    "  --lang ja|en       the pages' language (default ja)\n"
    "  --force            make every page again from the manifest\n"
    "  -q                 no progress line\n"
    "  --help             this text\n"
    "  --version          the version\n";

std::string default_title(const std::string& lang) {
    return lang == "en" ? "Number Place of the Day" : "今日の数字のお遊び";
}

namespace {

bool parse_count(const std::string& text, int lo, int hi, int& value) {
    if (text.empty()) return false;
    long long v = 0;
    for (const char ch : text) {
        if (ch < '0' || ch > '9') return false;
        v = v * 10 + (ch - '0');
        if (v > hi) return false;
    }
    if (v < lo) return false;
    value = static_cast<int>(v);
    return true;
}

bool parse_levels(const std::string& text, std::vector<std::string>& levels, std::string& error) {
    levels.clear();
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = text.find(',', start);
        const std::string sw = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (sw.size() < 2 || sw[0] != '/') {
            error = "--levels wants switches such as /11,/13,/15 separated by commas (got '" + text + "')";
            return false;
        }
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

}  // namespace

ParseResult parse_site_options(int argc, const char* const* argv, SiteOptions& options, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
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
        std::string name;
        std::string value;
        const bool have_value = batch::split_valued_option(arg, name, value);
        static constexpr const char* kValued[] = {"-j", "--jobs", "--from", "--days", "--levels", "--out", "--title", "--lang"};
        bool known = false;
        for (const char* v : kValued) known = known || name == v;
        if (!known) {
            error = arg.empty() || arg[0] != '-' ? "unexpected argument '" + arg + "'; see kzsite --help"
                                                 : "unknown option " + arg;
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
            if (!parse_count(value, 1, 1024, options.jobs)) {
                error = "-j wants a number of workers from 1 to 1024 (got '" + value + "')";
                return kParseError;
            }
        } else if (name == "--from") {
            if (!parse_date(value, options.from)) {
                error = "--from wants a date YYYY-MM-DD from 1900-01-01 on (got '" + value + "')";
                return kParseError;
            }
            options.have_from = true;
        } else if (name == "--days") {
            if (!parse_count(value, 1, kMaxDays, options.days)) {
                error = "--days wants a number of dates from 1 to " + std::to_string(kMaxDays) + " (got '" + value + "')";
                return kParseError;
            }
        } else if (name == "--levels") {
            if (!parse_levels(value, options.levels, error)) return kParseError;
            options.have_levels = true;
        } else if (name == "--out") {
            if (value.empty()) {
                error = "--out wants a directory (got an empty name)";
                return kParseError;
            }
            options.out = value;
        } else if (name == "--title") {
            error = title_error("--title", value);
            if (!error.empty()) return kParseError;
            options.title = value;
            options.have_title = true;
        } else {
            if (value != "ja" && value != "en") {
                error = "--lang wants ja or en (got '" + value + "')";
                return kParseError;
            }
            options.lang = value;
            options.have_lang = true;
        }
    }
    return kParsedRun;
}

}  // namespace kz::site
