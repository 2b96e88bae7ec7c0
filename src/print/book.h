// What kzprint prints: puzzles with their solutions, where each came from,
// and the words for their levels.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace kz::print {

using Digits = std::array<std::uint8_t, 81>;  // row 1 first; 0 for a blank

struct BookPuzzle {
    Digits clues{};
    Digits solution{};
    // The level it is named by, as a grade code of grade/grade.h (singles,
    // 1-4, guess): its switch's for a site's or kzbatch's puzzle, as their
    // pages name it, its grade for a puzzle of a file.
    int grade = 0;
    bool diagonal = false;
    // Where it came from, enough to make it again: a site's date, the switch
    // and second that made it, or a puzzle file's name and line.
    std::string date;
    std::string sw;
    std::string second;
    std::string file;
    std::int64_t line = 0;
};

enum class Lang { kJapanese, kEnglish };

// The level of a grade in the words of the site's pages (core/level_names.h),
// with "diagonal" in front for a diagonal puzzle.
std::string level_name(int grade, bool diagonal, Lang lang);
// A rank for ordering levels: ordinary ones by grade, then diagonal ones.
int level_rank(int grade, bool diagonal);

// "2027-01-01  /11 00:00:07", "/15 09:00:00", "puzzles.txt:12".
std::string origin_text(const BookPuzzle& puzzle);

// Whether the solution is a complete grid (every row, column and box holds
// 1-9, and the long diagonals too for a diagonal puzzle) that keeps every clue.
bool solution_fits(const BookPuzzle& puzzle);

}  // namespace kz::print
