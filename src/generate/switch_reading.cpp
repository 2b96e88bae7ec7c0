// The switch table (README.md, "The switch") and the one reading of a switch.
#include "generate/switch_reading.h"

namespace kz {

namespace {

// Turns the text of a switch into a PuzzleSpec and a fault code, and words each fault as one line.
// decode_switch reads characters by position, looks up the kind and difficulty pair in a constant
// table, and then reads symmetry and thinning. parse_switch runs the same decoding but hands the
// spec on only when there is no fault, passing the text from switch_fault_text back through its
// error argument. No state is kept between calls.
struct SwitchRow {
    char kind;
    char difficulty;
    PuzzleType type;
    int level;
    bool diagonal_search;
};

// Each kind and difficulty pair appears once. Difficulties 2 to 5 carry the digit less one as
// their level, so 4 gives level 3. The row for 3 and 6 has no search and gives the same puzzle as
// 2 and 6.
constexpr SwitchRow kSwitchTable[] = {
    {'1', '1', PuzzleType::kOrdinaryEasy, 0, false},      {'1', '2', PuzzleType::kOrdinaryTechnique, 1, false},
    {'1', '3', PuzzleType::kOrdinaryTechnique, 2, false}, {'1', '4', PuzzleType::kOrdinaryTechnique, 3, false},
    {'1', '5', PuzzleType::kOrdinaryTechnique, 4, false}, {'1', '6', PuzzleType::kOrdinaryGuess, 0, false},
    {'2', '1', PuzzleType::kDiagonalEasy, 0, false},      {'2', '2', PuzzleType::kDiagonalTechnique, 1, false},
    {'2', '3', PuzzleType::kDiagonalTechnique, 2, false}, {'2', '4', PuzzleType::kDiagonalTechnique, 3, false},
    {'2', '5', PuzzleType::kDiagonalTechnique, 4, false}, {'2', '6', PuzzleType::kDiagonalGuess, 0, false},
    {'3', '1', PuzzleType::kDiagonalEasy, 0, true},       {'3', '2', PuzzleType::kDiagonalTechnique, 1, true},
    {'3', '3', PuzzleType::kDiagonalTechnique, 2, true},  {'3', '4', PuzzleType::kDiagonalTechnique, 3, true},
    {'3', '5', PuzzleType::kDiagonalTechnique, 4, true},  {'3', '6', PuzzleType::kDiagonalGuess, 0, false},
};

// Character at position i of the switch, or 0 at or past its end or a NUL.
char switch_char(std::string_view s, std::size_t i) {
    // A NUL before position i hides everything after it, so "/1", NUL, "21" has no character at
    // position 2 or later.
    for (std::size_t k = 0; k < i && k < s.size(); ++k) {
        if (s[k] == '\0') return '\0';
    }
    return i < s.size() ? s[i] : '\0';
}

}  // namespace

SwitchReading decode_switch(std::string_view s) {
    SwitchReading reading;
    PuzzleSpec& asked = reading.asked;
    if (switch_char(s, 0) != '/') {
        // The positions are not shifted for the missing slash: in "1121" the symmetry is still
        // read at index 3, the "1", and thinning finds no character and stays kKeep.
        asked.type = PuzzleType::kOrdinaryEasy;
        reading.fault = SwitchFault::kNoSlash;
    } else {
        const char kind = switch_char(s, 1);
        if (kind != '1' && kind != '2' && kind != '3') {
            reading.fault = SwitchFault::kBadKind;
            return reading;
        }
        const char difficulty = switch_char(s, 2);
        // The fault stands unless a row matches and clears it. Symmetry and thinning are read
        // either way.
        reading.fault = SwitchFault::kNoType;
        for (const SwitchRow& row : kSwitchTable) {
            if (row.kind == kind && row.difficulty == difficulty) {
                asked.type = row.type;
                asked.level = row.level;
                asked.diagonal_search = row.diagonal_search;
                reading.fault = SwitchFault::kNone;
            }
        }
    }
    const char symmetry = switch_char(s, 3);
    // Any character other than 2 or 3, a missing one included, means mirror.
    asked.symmetry = symmetry == '3' ? Symmetry::kNone : symmetry == '2' ? Symmetry::kRotation : Symmetry::kMirror;
    if (asked.symmetry == Symmetry::kNone) {
        // The fourth character has no meaning here, so "/1131" and "/1132" give equal specs.
        asked.thinning = Thinning::kUnset;
    } else {
        asked.thinning = switch_char(s, 4) == '2' ? Thinning::kThin : Thinning::kKeep;
    }
    return reading;
}

std::string switch_fault_text(std::string_view sw, SwitchFault fault) {
    const std::string text(sw);
    switch (fault) {
        // kzgen reads a switch without its slash as an easy puzzle.
        case SwitchFault::kNoSlash: return "switch " + text + " lacks its slash (write /" + text + ")";
        case SwitchFault::kBadKind:
            return "switch " + text + ": its first character must be 1, 2 or 3 (kzgen would only print its usage)";
        case SwitchFault::kNoType:
            return "switch " + text +
                   ": its second character must be 1 to 6 (no puzzle type is chosen, every attempt would fail)";
        case SwitchFault::kNone: break;
    }
    return "";
}

std::optional<PuzzleSpec> parse_switch(std::string_view sw, std::string& error) {
    const SwitchReading reading = decode_switch(sw);
    // Even kNoSlash, for which decode_switch has a usable spec, is refused. On success error is
    // left untouched.
    if (reading.fault != SwitchFault::kNone) {
        error = switch_fault_text(sw, reading.fault);
        return std::nullopt;
    }
    return reading.asked;
}

}  // namespace kz
