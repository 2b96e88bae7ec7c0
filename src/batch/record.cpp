#include "batch/record.h"

#include <cstdlib>
#include <sstream>

#include "batch/naming.h"
#include "generate/generator.h"

namespace kz::batch {

namespace {

constexpr const char* kHintKeys[kHintColumns] = {"hints_singles", "hints_level1", "hints_level2",
                                                  "hints_level3",  "hints_level4", "hints_guess"};

bool parse_count(const std::string& text, int& value) {
    if (text.empty() || text.size() > 9) return false;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
    }
    value = std::atoi(text.c_str());
    return true;
}

}  // namespace

std::string record_text(const PuzzleRecord& record) {
    std::string text = "switch=" + record.sw + "\nsecond=" + time_text(record.second) +
                       "\npuzzle=" + (record.made ? "made" : "none") + "\nattempts=" + std::to_string(record.attempts) + "\n";
    if (record.made) {
        text += "clues=" + std::to_string(record.clues) + "\n";
        for (int k = 0; k < kHintColumns; ++k) text += std::string(kHintKeys[k]) + "=" + std::to_string(record.hints[k]) + "\n";
    }
    return text;
}

bool parse_record(const std::string& text, PuzzleRecord& record) {
    record = PuzzleRecord{};
    // Bit 0 switch, 1 second, 2 puzzle, 3 attempts, 4 clues, 5.. the hints.
    unsigned seen = 0;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        const std::size_t eq = line.find('=');
        if (eq == std::string::npos) return false;
        const std::string key = line.substr(0, eq), value = line.substr(eq + 1);
        bool ok = true;
        if (key == "switch") {
            record.sw = value;
            ok = !value.empty();
            seen |= 1u;
        } else if (key == "second") {
            ok = parse_time(value.c_str(), record.second);
            seen |= 2u;
        } else if (key == "puzzle") {
            ok = value == "made" || value == "none";
            record.made = value == "made";
            seen |= 4u;
        } else if (key == "attempts") {
            ok = parse_count(value, record.attempts);
            seen |= 8u;
        } else if (key == "clues") {
            ok = parse_count(value, record.clues) && record.clues <= 81;
            seen |= 16u;
        } else {
            for (int k = 0; k < kHintColumns; ++k) {
                if (key == kHintKeys[k]) {
                    ok = parse_count(value, record.hints[k]);
                    seen |= 32u << k;
                }
            }
        }
        if (!ok) return false;
    }
    const unsigned needed = record.made ? (32u << kHintColumns) - 1 : 15u;
    return (seen & needed) == needed;
}

PuzzleRecord record_of_puzzle(const PublishedPuzzle& puzzle, const std::string& sw, int second, int attempts) {
    PuzzleRecord record;
    record.sw = sw;
    record.second = second;
    record.made = true;
    record.attempts = attempts;
    record.clues = puzzle.clue_count;
    for (int i = 0; i < kPublishedHints && puzzle.hint_codes[i] != 0; ++i) {
        const int kind = puzzle.hint_codes[i] / 10;
        if (kind >= 0 && kind <= 4) record.hints[kind] += 1;
        if (kind == 9) record.hints[5] += 1;
    }
    return record;
}

}  // namespace kz::batch
