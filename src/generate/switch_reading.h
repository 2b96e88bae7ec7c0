// What a switch means, decoded in one place.
//
// A switch is a slash and four characters: the kind of puzzle (1 ordinary,
// 2 diagonal, 3 diagonal with its solution grid found by search), the
// difficulty (1 singles, 2-5 technique levels 1-4, 6 guess), the symmetry of
// the clue pattern (1 mirror, 2 rotation, 3 none) and, with symmetry,
// whether the clues are thinned further (2) or kept (1).  Characters after
// the fourth are ignored.  kzgen reads its argument with decode_switch and
// decides itself what a fault means to it; kzbatch, kzsite and the tools
// take a switch only through parse_switch, which refuses every fault.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/puzzle_type.h"

namespace kz {

// The puzzle a switch asks for: the generator's settings and its solver's
// type and target level.
struct PuzzleSpec {
    PuzzleType type = PuzzleType::kNone;  // kNone: a switch that names no type
    int level = 0;                        // 1-4 for the technique types, else 0
    Symmetry symmetry = Symmetry::kMirror;
    Thinning thinning = Thinning::kKeep;  // kUnset without symmetry
    bool diagonal_search = false;         // the diagonal grid is found by search (/31 to /35)

    bool operator==(const PuzzleSpec&) const = default;
};

// Why a switch does not name a puzzle.
enum class SwitchFault {
    kNone,
    kNoSlash,  // no leading slash: kzgen makes an easy ordinary puzzle of it
    kBadKind,  // a first character other than 1, 2 or 3: kzgen only prints its short usage
    kNoType,   // a second character outside 1-6: no type, every attempt fails
};

struct SwitchReading {
    PuzzleSpec asked;
    SwitchFault fault = SwitchFault::kNone;
};

// Reads a switch as kzgen reads its argument: without the slash,
// an easy ordinary puzzle whose third and fourth characters still apply;
// with a bad first character nothing more is read; with a bad second one,
// no type.  A character at or past a NUL or the end counts as none.
SwitchReading decode_switch(std::string_view text);

// The line kzbatch and kzsite say of a switch with this fault (without a
// program name and without a line end).
std::string switch_fault_text(std::string_view sw, SwitchFault fault);

// The PuzzleSpec of a switch that names a puzzle, with its slash; else nothing,
// and `error` says why in one line.
std::optional<PuzzleSpec> parse_switch(std::string_view sw, std::string& error);

}  // namespace kz
