// Puzzle types, symmetry and thinning modes: the named values of a switch.
#pragma once

namespace kz {

// Puzzle types.  The record types exist only during the recording solve.
enum PuzzleType : int {
    kTypeNone = 0,  // no switch read yet
    kTypeOrdinaryEasy = 1,
    kTypeOrdinaryTechnique = 2,
    kTypeOrdinaryGuess = 3,
    kTypeDiagonalEasy = 4,
    kTypeDiagonalTechnique = 5,
    kTypeDiagonalGuess = 6,
    kTypeRecordOrdinary = 7,
    kTypeRecordDiagonal = 8,
};

// True for the types whose long diagonals are units (4, 5, 6 and 8).
constexpr bool diagonal_type(PuzzleType type) {
    return type == kTypeDiagonalEasy || type == kTypeDiagonalTechnique || type == kTypeDiagonalGuess ||
           type == kTypeRecordDiagonal;
}

constexpr bool diagonal_type(int type) { return diagonal_type(static_cast<PuzzleType>(type)); }

// How clue removal pairs the cells it blanks; the characters are those the
// switch and the console texts use.
enum class Symmetry : char {
    kNone = '0',      // cells one at a time
    kMirror = '1',    // mirrored across both middle lines
    kRotation = '2',  // quarter turns about the centre
    kUnset = '9',     // before a switch is read
};

// Whether a symmetric removal thins the clues one by one afterwards.
enum class Thinning : char {
    kUnset = '\0',
    kThin = '1',
    kKeep = '2',
};

}  // namespace kz
