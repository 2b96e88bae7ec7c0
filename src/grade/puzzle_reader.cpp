// Reading puzzle lines and blocks of the forms that collections ship.
#include "grade/puzzle_reader.h"

#include <algorithm>
#include <cstring>

#include "grade/text_out.h"
#include "core/geometry.h"

namespace kz {

namespace {

// A byte that starts no UTF-8 character, or an incomplete one, is a
// character of its own, with this mark above its value.
constexpr std::uint32_t kStrayByte = 0x80000000u;

struct Char {
    std::uint32_t code;
    int size;  // bytes
};

Char decode(const unsigned char* p, const unsigned char* end) {
    const std::uint32_t lead = p[0];
    if (lead < 0x80) return {lead, 1};
    int size = 0;
    std::uint32_t code = 0, least = 0;
    if ((lead & 0xE0) == 0xC0) {
        size = 2, code = lead & 0x1F, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        size = 3, code = lead & 0x0F, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        size = 4, code = lead & 0x07, least = 0x10000;
    } else {
        return {kStrayByte | lead, 1};
    }
    if (end - p < size) return {kStrayByte | lead, 1};
    for (int k = 1; k < size; ++k) {
        if ((p[k] & 0xC0) != 0x80) return {kStrayByte | lead, 1};
        code = code << 6 | (p[k] & 0x3F);
    }
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return {kStrayByte | lead, 1};
    return {code, size};
}

constexpr std::uint32_t kIdeographicSpace = 0x3000;

// A cell's digit (0 for a blank), or -1.
int cell_value(std::uint32_t code) {
    if (code >= '0' && code <= '9') return static_cast<int>(code - '0');
    if (code == '.') return 0;
    if (code >= 0xFF10 && code <= 0xFF19) return static_cast<int>(code - 0xFF10);  // full-width digits
    if (code == 0xFF0E) return 0;                                                 // full-width full stop
    return -1;
}

bool is_space(std::uint32_t code) {
    return code == ' ' || code == '\t' || code == '\r' || code == '\v' || code == '\f' || code == kIdeographicSpace;
}
bool is_field_separator(std::uint32_t code) { return is_space(code) || code == ':' || code == ','; }
// What may stand between the cells of a block's row.
bool is_row_separator(std::uint32_t code) { return is_space(code) || code == '|'; }
// What a line between a block's bands consists of.
bool is_band_rule(std::uint32_t code) { return code == '-' || code == '+' || code == '='; }

// A line as it is read: after a byte-order mark, and, when it is held
// whole, without trailing spaces and tabs.
struct LineText {
    const unsigned char* begin;
    const unsigned char* end;
    bool whole;
};

LineText line_text(const char* text, long length) {
    const long held = std::min(length, kLineHeld);
    const auto* begin = reinterpret_cast<const unsigned char*>(text);
    const auto* end = begin + held;
    if (held >= 3 && begin[0] == 0xEF && begin[1] == 0xBB && begin[2] == 0xBF) begin += 3;
    const bool whole = held == length;
    while (whole && end > begin) {
        if (is_space(end[-1])) {
            --end;
        } else if (end - begin >= 3 && end[-3] == 0xE3 && end[-2] == 0x80 && end[-1] == 0x80) {
            end -= 3;  // U+3000
        } else {
            break;
        }
    }
    return {begin, end, whole};
}

// Walks the characters of a line.
struct Walk {
    const unsigned char* at;
    const unsigned char* end;
    long position = 0;  // of the character last taken, from 1
    bool done() const { return at >= end; }
    Char take() {
        const Char ch = decode(at, end);
        at += ch.size;
        ++position;
        return ch;
    }
};

void start_message(TextOut& text, std::int64_t line_number) {
    text.add("line ");
    text.add_int(line_number);
    text.add(": ");
}

// "'x' at position 17, not a digit or '.'", naming the character as it
// reads, or by its byte or code where it does not.
void add_bad_character(TextOut& text, Char ch, const unsigned char* at, long position) {
    const char* hex = "0123456789abcdef";
    if (ch.code >= 0x21 && ch.code < 0x7F) {
        text.add_char('\'');
        text.add_char(static_cast<char>(ch.code));
        text.add_char('\'');
    } else if (ch.code < 0x80 || (ch.code & kStrayByte) != 0) {
        const unsigned byte = ch.code & 0xFF;
        text.add("byte 0x");
        text.add_char(hex[byte >> 4]);
        text.add_char(hex[byte & 15]);
    } else if (ch.code >= 0xA0 && !is_space(ch.code)) {
        text.add_char('\'');
        text.add_bytes(reinterpret_cast<const char*>(at), ch.size);
        text.add_char('\'');
    } else {
        text.add("U+");
        for (int shift = 12; shift >= 0; shift -= 4) text.add_char(hex[(ch.code >> shift) & 15]);
    }
    text.add(" at position ");
    text.add_int(position);
    text.add(", not a digit or '.'");
}

// The first digit that a unit's cells hold twice, or 0.
int repeated_digit(const int grid[10][10], const UnitCells& unit) {
    int seen = 0;
    for (const int s : unit.cell) {
        const int d = grid[row_of(s)][col_of(s)];
        if (d == 0) continue;
        if (seen & digit_bit(d)) return d;
        seen |= digit_bit(d);
    }
    return 0;
}

// Names the first unit of the clues that holds a digit twice: rows, then
// columns, boxes in reading order, then the diagonals.
bool find_repeat(const int grid[10][10], bool diagonal, TextOut& text) {
    auto report = [&](int d, const char* unit, int number) {
        text.add_int(d);
        text.add(" twice ");
        text.add(unit);
        if (number > 0) {
            text.add_char(' ');
            text.add_int(number);
        }
        return true;
    };
    for (int r = 1; r <= 9; ++r) {
        if (const int d = repeated_digit(grid, row_unit(r))) return report(d, "in row", r);
    }
    for (int c = 1; c <= 9; ++c) {
        if (const int d = repeated_digit(grid, column_unit(c))) return report(d, "in column", c);
    }
    for (int k = 1; k <= 9; ++k) {
        if (const int d = repeated_digit(grid, box_unit(ReadingBox{k}))) return report(d, "in box", k);
    }
    if (!diagonal) return false;
    if (const int d = repeated_digit(grid, main_diagonal_unit())) return report(d, "on the main diagonal", 0);
    if (const int d = repeated_digit(grid, anti_diagonal_unit())) return report(d, "on the anti-diagonal", 0);
    return false;
}

// The end of checking a grid of clues: a repeat makes it bad.
int check_clues(const int grid[10][10], bool diagonal, TextOut& text, char* message) {
    if (find_repeat(grid, diagonal, text)) return kLineBad;
    message[0] = '\0';
    return kLinePuzzle;
}

// A line's first bad character, as found while walking it.
struct BadCharacter {
    bool found = false;
    Char ch{};
    const unsigned char* at = nullptr;
    long position = 0;
    void note(Char c, const unsigned char* where, long pos) {
        if (found) return;
        found = true, ch = c, at = where, position = pos;
    }
};

// How a line reads as a block's row: its cells, not counting spaces and
// '|' between them, and whether it is a rule between bands instead.
struct RowShape {
    int cells = 0;        // characters other than spaces and '|'
    bool all_cells = true;
    bool band_rule = true;  // only rules, '|' and spaces, at least one rule
    bool any_rule = false;
    int values[9] = {};
    BadCharacter bad;
};

RowShape row_shape(const LineText& line) {
    RowShape shape;
    Walk walk{line.begin, line.end};
    while (!walk.done()) {
        const unsigned char* at = walk.at;
        const Char ch = walk.take();
        if (is_band_rule(ch.code)) {
            shape.any_rule = true;
        } else if (!is_row_separator(ch.code)) {
            shape.band_rule = false;
        }
        if (is_row_separator(ch.code)) continue;
        const int value = cell_value(ch.code);
        if (value < 0) {
            shape.all_cells = false;
            shape.bad.note(ch, at, walk.position);
        } else if (shape.cells < 9) {
            shape.values[shape.cells] = value;
        }
        ++shape.cells;
    }
    shape.band_rule = shape.band_rule && shape.any_rule;
    return shape;
}

// Whether a line that is no puzzle may be the title of a block below it: a
// run of more than nine cells makes it a broken puzzle instead.
bool may_be_title(const char* text, long length) {
    const LineText line = line_text(text, length);
    if (!line.whole) return false;
    int run = 0;
    for (Walk walk{line.begin, line.end}; !walk.done();) {
        run = cell_value(walk.take().code) >= 0 ? run + 1 : 0;
        if (run > 9) return false;
    }
    return true;
}

}  // namespace

int read_line_cells(const char* text, long length, std::int64_t line_number, bool diagonal, int grid[10][10],
                    char message[kMessageCapacity]) {
    TextOut out(message, kMessageCapacity);
    const LineText line = line_text(text, length);
    Walk walk{line.begin, line.end};
    // Skipped: nothing but spaces, or a comment.
    Walk first = walk;
    while (!first.done() && is_space(decode(first.at, first.end).code)) first.take();
    if (first.done() || *first.at == '#') return kLineSkipped;

    start_message(out, line_number);
    if (!line.whole) {
        long characters = 0;
        for (; !walk.done(); walk.take()) ++characters;
        out.add("more than ");
        out.add_int(characters);
        out.add(" characters, a puzzle has 81");
        return kLineBad;
    }
    // One walk over the fields; the first of 81 cells is the puzzle.
    int fields = 0;
    long field_length = 0;
    const unsigned char* field_start = nullptr;
    BadCharacter in_line, in_field, in_long_field;
    bool found = false;
    auto end_field = [&] {
        if (field_start == nullptr) return;
        ++fields;
        if (field_length == kPuzzleLineLength && !found) {
            if (!in_field.found) {
                Walk cells{field_start, line.end};
                for (int k = 0; k < kPuzzleLineLength; ++k) grid[k / 9 + 1][k % 9 + 1] = cell_value(cells.take().code);
                found = true;
            } else if (!in_long_field.found) {
                in_long_field = in_field;
            }
        }
        field_start = nullptr;
    };
    while (!walk.done()) {
        const unsigned char* at = walk.at;
        const Char ch = walk.take();
        const bool cell = cell_value(ch.code) >= 0;
        if (!cell) in_line.note(ch, at, walk.position);
        if (is_field_separator(ch.code)) {
            end_field();
            continue;
        }
        if (field_start == nullptr) {
            field_start = at;
            field_length = 0;
            in_field = BadCharacter{};
        }
        ++field_length;
        if (!cell) in_field.note(ch, at, walk.position);
    }
    end_field();

    if (found) return check_clues(grid, diagonal, out, message);
    const long characters = walk.position;
    if (characters == kPuzzleLineLength) {
        // A line of the right length: its first character that is no cell.
        add_bad_character(out, in_line.ch, in_line.at, in_line.position);
    } else if (fields <= 1) {
        out.add_int(characters);
        out.add(characters == 1 ? " character" : " characters");
        out.add(", a puzzle has 81");
    } else if (in_long_field.found) {
        add_bad_character(out, in_long_field.ch, in_long_field.at, in_long_field.position);
    } else {
        out.add("no field of 81 characters among ");
        out.add_int(fields);
        out.add(" fields");
    }
    return kLineBad;
}

void load_puzzle_grid(Solver& solver, const int grid[10][10]) {
    for (int r = 1; r <= 9; ++r) {
        for (int c = 1; c <= 9; ++c) solver.board.puzzle_grid[r][c] = grid[r][c];
    }
}

int read_puzzle_line(Solver& solver, const char* text, long length, std::int64_t line_number, bool diagonal,
                     char message[kMessageCapacity]) {
    int grid[10][10] = {};
    const int kind = read_line_cells(text, length, line_number, diagonal, grid, message);
    if (kind == kLinePuzzle) load_puzzle_grid(solver, grid);
    return kind;
}

PuzzleReader::PuzzleReader(bool diagonal, std::int64_t first_line) : diagonal_(diagonal), line_number_(first_line) {}

void PuzzleReader::add_item(int kind, std::int64_t line_number, const char* message) {
    ReadPuzzle& item = waiting_.emplace_back();
    item.kind = kind;
    item.line_number = line_number;
    std::memcpy(item.grid, block_grid_, sizeof item.grid);
    std::strncpy(item.message, message, kMessageCapacity - 1);
    item.message[kMessageCapacity - 1] = '\0';
}

void PuzzleReader::release_held_line() {
    if (!holding_) return;
    waiting_.push_back(held_);
    holding_ = false;
}

void PuzzleReader::close_block() {
    if (block_rows_ == 0) return;
    char message[kMessageCapacity];
    TextOut out(message, kMessageCapacity);
    start_message(out, block_line_);
    out.add("a block of ");
    out.add_int(block_rows_);
    out.add(block_rows_ == 1 ? " row" : " rows");
    out.add(", a puzzle has 9");
    add_item(kLineBad, block_line_, message);
    block_rows_ = 0;
}

bool PuzzleReader::take_block_line(const char* text, long length) {
    const LineText line = line_text(text, length);
    if (!line.whole) return false;
    const RowShape shape = row_shape(line);
    // Rules between bands are passed over, and keep a title for the block
    // that follows them.
    if (shape.band_rule) return true;
    if (shape.cells != 9) return false;
    const std::int64_t number = line_number_ - 1;
    if (shape.all_cells && !skipping_block_) {
        if (block_rows_ == 0) {
            holding_ = false;  // the line above was the block's title
            block_line_ = number;
        }
        ++block_rows_;
        for (int c = 1; c <= 9; ++c) block_grid_[block_rows_][c] = shape.values[c - 1];
        if (block_rows_ == 9) {
            char message[kMessageCapacity];
            TextOut out(message, kMessageCapacity);
            start_message(out, block_line_);
            const int kind = check_clues(block_grid_, diagonal_, out, message);
            add_item(kind, block_line_, message);
            block_rows_ = 0;
        }
        return true;
    }
    if (skipping_block_) return true;
    if (block_rows_ == 0) return false;
    // Nine characters in a block, not all of them cells: the block is
    // bad, and its remaining rows are passed over.
    char message[kMessageCapacity];
    TextOut out(message, kMessageCapacity);
    start_message(out, number);
    add_bad_character(out, shape.bad.ch, shape.bad.at, shape.bad.position);
    add_item(kLineBad, number, message);
    block_rows_ = 0;
    skipping_block_ = true;
    return true;
}

void PuzzleReader::add_line(const char* text, long length) {
    const std::int64_t number = line_number_++;
    if (take_block_line(text, length)) return;
    skipping_block_ = false;
    close_block();
    release_held_line();
    ReadPuzzle item{};
    item.line_number = number;
    item.kind = read_line_cells(text, length, number, diagonal_, item.grid, item.message);
    if (item.kind == kLinePuzzle || (item.kind == kLineBad && !may_be_title(text, length))) {
        waiting_.push_back(item);
    } else if (item.kind == kLineBad) {
        held_ = item;
        holding_ = true;
    }
}

void PuzzleReader::finish() {
    skipping_block_ = false;
    close_block();
    release_held_line();
}

bool PuzzleReader::next(ReadPuzzle& item) {
    if (first_waiting_ == waiting_.size()) {
        waiting_.clear();
        first_waiting_ = 0;
        return false;
    }
    item = waiting_[first_waiting_++];
    return true;
}

}  // namespace kz
