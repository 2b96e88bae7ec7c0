// The command line of kzbatch.
#pragma once

#include "core/options.h"
#include "generate/generator.h"

#include <string>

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

// Checks that kzgen would make puzzles with this switch: not one for which it
// prints its short usage text, not one whose second character selects no
// type, and usable as a folder name.  Reads the switch the way kzgen does, so
// it leaves `gen` set up for it.
bool check_switch(Generator& gen, const std::string& sw, std::string& error);

// The usage text of --help.
std::string batch_usage();

}  // namespace kz::batch
