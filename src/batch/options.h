// The command line of kzbatch.
#pragma once

#include <optional>
#include <string>

#include "core/options.h"
#include "generate/switch_reading.h"

namespace kz::batch {

struct BatchOptions {
    int jobs = 0;            // 0: the processors the process may use
    int from = 0;            // first second of the day
    int count = 7;           // seconds, 1-86400
    std::string out = ".";
    bool force = false;
    bool quiet = false;
    bool have_switch = false;
    std::string sw;          // the switch, as kzgen reads its first argument
};

// Reads argv[1..argc) into `options`.  On an error `error` holds one line
// (without "kzbatch: " and without a line end) naming what is wrong.
ParseResult parse_options(int argc, const char* const* argv, BatchOptions& options, std::string& error);

// The PuzzleSpec of a switch that names a puzzle (parse_switch: with its slash, a
// first character kzgen does not answer with its short usage text, a second
// one that selects a type) and that can name a folder; else nothing, and
// `error` says why.
std::optional<PuzzleSpec> check_switch(const std::string& sw, std::string& error);

// The usage text of --help.
std::string batch_usage();

}  // namespace kz::batch
