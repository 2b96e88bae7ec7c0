// Level names, origins and the check of a solution against its clues.
#include "print/book.h"

#include "core/level_names.h"
#include "grade/grade.h"

namespace kz::print {

// Turns a puzzle's grade and source fields into display text and a sort rank, and checks a
// solution against its clues; the functions share no state and only read their arguments.
std::string level_name(int grade, bool diagonal, Lang lang) {
    const int k = grade >= kGradeSingles && grade <= kGradeGuess ? grade : kGradeGuess;
    return level_words(k, diagonal, lang == Lang::kEnglish);
}

int level_rank(int grade, bool diagonal) {
    // A code out of range ranks as a guess, the same fallback as in level_name, so names and order
    // agree.
    const int k = grade >= kGradeSingles && grade <= kGradeGuess ? grade : kGradeGuess;
    return (diagonal ? 10 : 0) + k;
}

std::string origin_text(const BookPuzzle& puzzle) {
    std::string text = puzzle.date;
    if (!puzzle.sw.empty()) {
        if (!text.empty()) text += "  ";
        text += puzzle.sw;
        if (!puzzle.second.empty()) text += " " + puzzle.second;
    }
    if (!puzzle.file.empty()) {
        if (!text.empty()) text += "  ";
        text += puzzle.file + ":" + std::to_string(puzzle.line);
    }
    return text;
}

bool solution_fits(const BookPuzzle& puzzle) {
    const Digits& s = puzzle.solution;
    for (int k = 0; k < 81; ++k) {
        // Must precede the unit checks, since unit_ok shifts by these digits.
        if (s[k] < 1 || s[k] > 9) return false;
        if (puzzle.clues[k] != 0 && puzzle.clues[k] != s[k]) return false;
    }
    auto unit_ok = [&](auto cell_of) {
        int seen = 0;
        for (int i = 0; i < 9; ++i) seen |= 1 << s[cell_of(i)];
        // Bits 1 to 9 make 0x3FE; nine cells set all nine only without a repeat.
        return seen == 0x3FE;
    };
    for (int u = 0; u < 9; ++u) {
        if (!unit_ok([u](int i) { return u * 9 + i; })) return false;
        if (!unit_ok([u](int i) { return i * 9 + u; })) return false;
        // For u = 5, i = 7: row 3 + 2, column 6 + 1, index 52.
        if (!unit_ok([u](int i) { return (u / 3 * 3 + i / 3) * 9 + u % 3 * 3 + i % 3; })) return false;
    }
    if (!puzzle.diagonal) return true;
    // Steps of 10 from 0 to 80, then of 8 from 8 to 72.
    return unit_ok([](int i) { return i * 10; }) && unit_ok([](int i) { return i * 9 + 8 - i; });
}

}  // namespace kz::print
