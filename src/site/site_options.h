// The command line of kzsite.
#pragma once

#include <string>
#include <vector>

#include "core/options.h"
#include "site/dates.h"

namespace kz::site {

struct SiteOptions {
    int jobs = 0;  // 0: the processors the process may use
    bool have_from = false;
    DayNumber from = 0;
    int days = 7;
    bool have_levels = false;
    std::vector<std::string> levels{"/11", "/13", "/15"};
    std::string out = ".";
    bool have_title = false;
    std::string title;
    bool have_lang = false;
    std::string lang = "ja";
    bool force = false;
    bool quiet = false;
};

inline constexpr int kMaxDays = 3660;

// Reads argv[1..argc) into `options`.  On an error `error` holds one line
// (without "kzsite: " and without a line end).  Each switch of --levels is
// checked as kzbatch checks its switch.
ParseResult parse_site_options(int argc, const char* const* argv, SiteOptions& options, std::string& error);

// The title a site gets when none is given, in its language.
std::string default_title(const std::string& lang);

// The usage text of --help.
std::string site_usage();

}  // namespace kz::site
