// kzgen's command line and every console text it prints.
#pragma once

#include <optional>
#include <span>

#include "generate/generator.h"
#include "generate/switch_reading.h"
#include "platform/cp932.h"

namespace kz {

using platform::Conversion;

// Reads kzgen's argument argv[1] into `asked` (decode_switch: a word without
// the slash is an easy puzzle, a switch without a type makes every attempt
// fail); without one, prints the long usage text, waits for a character and
// takes an easy ordinary puzzle without symmetry.  Returns nothing when a
// puzzle is to be made, else the status the run ends with: 0 when the first
// switch character asks for the short usage text alone (printed), 1 when a
// usage text could not be converted for the console (said on standard
// error).
std::optional<int> read_switch(int argc, const char* const* argv, PuzzleSpec& asked);

// The texts return how their conversion went; a text that fails is not
// printed, nor any after it.
Conversion show_usage(bool long_form);
Conversion show_banner(const PuzzleSpec& asked);

// Console output of a UTF-8 text: UTF-8 on a UTF-8 terminal, CP932 bytes
// everywhere else.
Conversion print_text(const char* utf8);
// Several texts in turn, up to the first that cannot be converted.
Conversion print_texts(std::span<const char* const> texts);
void print_attempt_counter(int attempt);
// The waiting-key test of the console, for the diagonal search.
const KeyTest& console_key_test();
Conversion print_success();
Conversion print_failure();
// The files of an accepted puzzle could not be written.
Conversion print_cannot_write();

// Says on standard error that a text could not be converted; returns the
// run's status for it, 1.
int say_not_printed(Conversion failure);

}  // namespace kz
