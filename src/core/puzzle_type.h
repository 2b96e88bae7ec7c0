// Puzzle types, symmetry and thinning modes: the named values of a switch.
#pragma once

namespace kz {

// Puzzle types.  Their numbers are those the tests' tables give a type by;
// no file holds one.  The record types, last of all, exist only during the
// recording solve: the ordinary or the diagonal puzzle solved once more with
// every technique and the trial, its path logged.
enum class PuzzleType : int {
    kNone = 0,  // no switch read yet, or one that names no type
    kOrdinaryEasy = 1,
    kOrdinaryTechnique = 2,
    kOrdinaryGuess = 3,
    kDiagonalEasy = 4,
    kDiagonalTechnique = 5,
    kDiagonalGuess = 6,
    kRecordOrdinary = 7,
    kRecordDiagonal = 8,
};

// The types whose long diagonals are units.
constexpr bool is_diagonal(PuzzleType type) {
    return type == PuzzleType::kDiagonalEasy || type == PuzzleType::kDiagonalTechnique ||
           type == PuzzleType::kDiagonalGuess || type == PuzzleType::kRecordDiagonal;
}

// The types of the recording solve.  They come last, so that the test, made
// at every placement, is one comparison.
constexpr bool is_recording_type(PuzzleType type) { return type >= PuzzleType::kRecordOrdinary; }

// The types a switch asks to be finished with the technique ladder, to a
// target level.
constexpr bool is_technique_type(PuzzleType type) {
    return type == PuzzleType::kOrdinaryTechnique || type == PuzzleType::kDiagonalTechnique;
}

// The guess puzzles of a switch: the ladder, then the bivalue trial.
constexpr bool is_guess_type(PuzzleType type) {
    return type == PuzzleType::kOrdinaryGuess || type == PuzzleType::kDiagonalGuess;
}

// The types whose solves ask the ladder when singles run out: all but the
// easy ones (and none).
constexpr bool uses_techniques(PuzzleType type) {
    return type == PuzzleType::kOrdinaryTechnique || type == PuzzleType::kOrdinaryGuess ||
           type == PuzzleType::kDiagonalTechnique || type == PuzzleType::kDiagonalGuess ||
           type == PuzzleType::kRecordOrdinary || type == PuzzleType::kRecordDiagonal;
}

// The types whose stuck solves go on with the bivalue trial: the guess
// types and the recording solve.
constexpr bool uses_trial(PuzzleType type) { return is_guess_type(type) || is_recording_type(type); }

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
