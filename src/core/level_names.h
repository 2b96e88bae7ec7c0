// The names of a puzzle's level as a reader sees them, one table for every
// page and book that names one.
//
// A level is what the second character of kzgen's switch asks for, 1-6,
// counted here from 0: easy, the four technique levels (the hardest level a
// solve needed, 1-4, as /12-/15 ask for it), and the puzzles that need the
// trial.  The Japanese names are the words of kzgen's usage text for that
// character, cut to their names.  A grade (grade/grade.h: singles, 1-4,
// guess) is the same count.
#pragma once

#include <string>

namespace kz {

struct LevelNames {
    const char* ja;
    const char* en;
};

inline constexpr LevelNames kLevelNames[] = {
    {"普通", "easy"},         {"難問１", "hard 1"},     {"難問２", "hard 2"},
    {"難問３_１", "hard 3_1"}, {"難問３_２", "hard 3_2"}, {"難問４", "hard 4"},
};
inline constexpr int kLevelCount = sizeof kLevelNames / sizeof kLevelNames[0];

// "難問２", "斜め・難問２", "hard 2", "diagonal, hard 2"; a level outside
// the table is named as level 0.
inline std::string level_words(int level, bool diagonal, bool english) {
    const LevelNames& names = kLevelNames[level >= 0 && level < kLevelCount ? level : 0];
    std::string text = english ? names.en : names.ja;
    if (diagonal) text = (english ? "diagonal, " : "斜め・") + text;
    return text;
}

}  // namespace kz
