// Reading puzzles from the files that collections ship.
//
// A puzzle is either one line or a block of nine lines.  A puzzle line holds
// the 81 cells, row 1 first, either alone or as one field among others
// ("puzzle:count", "hash puzzle rating", "puzzle,solution"), fields being
// separated by spaces, tabs, ':' or ','; the first field of 81 cells is the
// puzzle.  A cell is '1'-'9' for a clue and '0' or '.' for a blank, also as
// the full-width characters (U+FF10-U+FF19, U+FF0E).  A byte-order mark,
// trailing spaces and tabs and a carriage return are ignored; empty lines,
// lines of spaces and lines starting with '#' are skipped.
//
// A block is nine lines of nine cells each, such as
//     003|020|600
//     ------+------
// where spaces and '|' may stand between the cells and lines of only '-',
// '+', '=', '|' and spaces separate the bands.  The block is named by the
// number of its first row's line; a line directly above it that is no
// puzzle itself and holds no run of more than nine cells (such as
// "Grid 01") is its title and is skipped.
//
// Messages count characters, not bytes: a line is decoded as UTF-8, and a
// byte that is no part of a UTF-8 character counts as one.
#pragma once

#include <cstdint>
#include <vector>

#include "grade/grade.h"

namespace kz {

// The part of a line that is read: a longer line is no puzzle, and its
// message gives a lower bound of its length.
inline constexpr long kLineHeld = 1 << 16;

// Checks line `line_number` as a one-line puzzle: its `length` bytes without
// the line feed, of which `text` holds the first min(length, kLineHeld).
// Returns kLineSkipped, kLinePuzzle with the clues in `grid` ([row][column],
// 1-9, 0 for a blank; the rest of `grid` untouched) or kLineBad with the
// message, as read_puzzle_line does.
int read_line_cells(const char* text, long length, std::int64_t line_number, bool diagonal, int grid[10][10],
                    char message[kMessageCapacity]);

// Copies clues read into a grid into the solver's puzzle grid, ready to grade.
void load_puzzle_grid(Solver& solver, const int grid[10][10]);

// What the reader found: a puzzle, or a message for a line or block that is
// not one.
struct ReadPuzzle {
    int kind;                   // kLinePuzzle or kLineBad
    std::int64_t line_number;   // the puzzle's line, or its block's first row
    int grid[10][10];           // the clues of a puzzle, [row][column]
    char message[kMessageCapacity];
};

// Takes a file line by line and hands out its puzzles and messages in the
// order of the file.  Line numbers count every line, skipped ones too, from
// `first_line`, in 64 bits.
class PuzzleReader {
public:
    explicit PuzzleReader(bool diagonal, std::int64_t first_line = 1);

    // The next line, without its line feed: `length` bytes, of which `text`
    // holds the first min(length, kLineHeld).
    void add_line(const char* text, long length);
    // The end of the input: a block still open is reported cut short, and a
    // line held back as a possible title is reported.
    void finish();
    // The next puzzle or message, in the order of the file; false when none
    // is waiting.  A bad line that may be a block's title is handed out only
    // once the next line shows that it is not one.
    bool next(ReadPuzzle& item);

    // The number the next line will get.
    std::int64_t next_line() const { return line_number_; }

private:
    void add_item(int kind, std::int64_t line_number, const char* message);
    void release_held_line();
    void close_block();
    // Takes a line as a block's row or band separator; false when it is
    // neither, or when no block is open and it does not start one.
    bool take_block_line(const char* text, long length);

    bool diagonal_;
    std::int64_t line_number_;
    std::vector<ReadPuzzle> waiting_;
    std::size_t first_waiting_ = 0;
    // A bad line kept back until the next line shows whether a block starts.
    bool holding_ = false;
    ReadPuzzle held_{};
    // The block being read.
    int block_rows_ = 0;  // rows read so far; 0 when no block is open
    std::int64_t block_line_ = 0;
    int block_grid_[10][10] = {};
    // After a fault inside a block, its remaining rows are passed over.
    bool skipping_block_ = false;
};

}  // namespace kz
