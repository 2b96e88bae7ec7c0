/*
 * Turns a PuzzleRecord into key=value lines and back, and fills one from a finished puzzle.
 * record_of_puzzle tallies the hint codes by kind and flattens both grids to strings, record_text
 * writes the lines, and parse_record reads them again, refusing text that lacks a required key or
 * holds a malformed value. Writer and reader share one table of hint keys, so their names cannot
 * drift apart.
 */
#include "batch/record.h"

#include <cstdlib>
#include <sstream>

#include "batch/naming.h"
#include "generate/generator.h"

namespace kz::batch {

namespace {

// A key's position is its index in PuzzleRecord::hints and its bit (32 << k) in parse_record, so
// the order has to match the indexes record_of_puzzle fills.
constexpr const char* kHintKeys[kHintColumns] = {"hints_singles", "hints_level1", "hints_level2",
                                                  "hints_level3",  "hints_level4", "hints_guess"};

// Accepts digits only, so a sign or a space fails. The limit of nine digits keeps the value at
// 999999999 or less, which fits an int; on failure `value` is left alone.
bool parse_count(const std::string& text, int& value) {
    if (text.empty() || text.size() > 9) return false;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
    }
    value = std::atoi(text.c_str());
    return true;
}

// 81 cells, each a digit from `lowest` to 9.
bool parse_grid(const std::string& text, char lowest, std::string& grid) {
    if (text.size() != 81) return false;
    for (char c : text) {
        if (c < lowest || c > '9') return false;
    }
    grid = text;
    return true;
}

std::string grid_text(const int grid[10][10]) {
    std::string text;
    for (int r = 1; r <= 9; ++r) {
        for (int c = 1; c <= 9; ++c) text += static_cast<char>('0' + grid[r][c]);
    }
    return text;
}

}  // namespace

std::string record_text(const PuzzleRecord& record) {
    std::string text = "switch=" + record.sw + "\nsecond=" + time_text(record.second) +
                       "\npuzzle=" + (record.made ? "made" : "none") + "\nattempts=" + std::to_string(record.attempts) + "\n";
    // Without a puzzle the text ends after four lines, the same four parse_record requires for
    // puzzle=none.
    if (record.made) {
        text += "clues=" + std::to_string(record.clues) + "\n";
        for (int k = 0; k < kHintColumns; ++k) text += std::string(kHintKeys[k]) + "=" + std::to_string(record.hints[k]) + "\n";
        if (!record.puzzle_grid.empty()) text += "puzzle_grid=" + record.puzzle_grid + "\n";
        if (!record.solution_grid.empty()) text += "solution_grid=" + record.solution_grid + "\n";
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
        } else if (key == "puzzle_grid") {
            ok = parse_grid(value, '0', record.puzzle_grid);
        } else if (key == "solution_grid") {
            ok = parse_grid(value, '1', record.solution_grid);
        } else {
            // A key that matches no hint column either is skipped with `ok` still true, so unknown
            // keys do not spoil a record.
            for (int k = 0; k < kHintColumns; ++k) {
                if (key == kHintKeys[k]) {
                    ok = parse_count(value, record.hints[k]);
                    seen |= 32u << k;
                }
            }
        }
        if (!ok) return false;
    }
    // For a made puzzle (32 << 6) - 1 = 2047 demands bits 0 to 10; otherwise 15 demands the first
    // four. The grids set no bit and may be absent. Testing after the loop lets the lines come in
    // any order.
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
    record.puzzle_grid = grid_text(puzzle.puzzle_grid);
    record.solution_grid = grid_text(puzzle.solution_grid);
    // A code of 0 ends the list early. Dividing by ten gives the kind: 23 adds to hints[2], 95 to
    // hints[5], and kinds 5 to 8 are not counted.
    for (int i = 0; i < kPublishedHints && puzzle.hint_codes[i] != 0; ++i) {
        const int kind = puzzle.hint_codes[i] / 10;
        if (kind >= 0 && kind <= 4) record.hints[kind] += 1;
        if (kind == 9) record.hints[5] += 1;
    }
    return record;
}

}  // namespace kz::batch
