// The technique cases of tests/data/technique_cases.txt, whose header
// describes a line: each line runs one ladder row once on the candidate
// tables it gives and names the result and the eliminations in order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "board/board.h"
#include "solver/dispatcher.h"
#include "support/fixtures.h"
#include "techniques/techniques.h"

namespace kz {
namespace {

// Turns each line of the case file into a TechniqueCase, loads its tables into the shared global
// solver, runs one ladder row and compares the outcome. parse_case splits the line at its bars and
// hands the fields to parsers that each fill part of the case and return an error text, empty for
// success. The pattern field comes last because its parser needs the outcome that the result field
// sets. read_cases reports a faulty line as a test failure and reads on. check_case then rebuilds
// the expected tables from the line alone and compares every slot, and a second test feeds the
// reader malformed lines.
enum class Outcome { kNone, kContradiction, kFound };

// One line of the file in parsed form. The parsers rely on these defaults: a result of "none"
// returns without touching outcome, and removed and pattern are only ever appended to, so each
// line needs a fresh object.
struct TechniqueCase {
    std::string name;
    const TechniqueStep* step = nullptr;
    bool diagonal = false;
    // Cells and unit summaries share these arrays, one bit per listed digit. The count is kept
    // apart from the mask because a line may make the two disagree.
    std::uint16_t mask[kSlots] = {};
    std::int16_t count[kSlots] = {};
    Outcome outcome = Outcome::kNone;
    int level = 0;
    std::vector<std::string> removed;  // "r,c:d", as test::TraceScope gives them
    std::vector<std::string> pattern;  // "role:r,c" in the order the search hands them; empty: not checked
};

// Stripping the carriage return as well lets a file with Windows line ends read the same. A blank
// string gives "".
std::string trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return "";
    const auto last = s.find_last_not_of(" \t\r");
    return std::string(s.substr(first, last - first + 1));
}

// Keeps empty parts, so "a||b" gives three and a trailing separator gives an empty last one.
// parse_case depends on this to tell an empty pattern field from an absent one.
std::vector<std::string> split(std::string_view s, char sep) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t at; (at = s.find(sep, start)) != std::string_view::npos; start = at + 1) {
        parts.push_back(trim(s.substr(start, at - start)));
    }
    parts.push_back(trim(s.substr(start)));
    return parts;
}

// Unlike split, runs of white space count as one separator and no empty word comes out, so columns
// in the file may be padded freely.
std::vector<std::string> words(const std::string& s) {
    std::istringstream in(s);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// Digits 1-9, each at most once, at least one.
bool digit_list(std::string_view s, int& mask) {
    // The mask is written even when the answer is false, so callers must test the result first.
    // For "121" the second 1 finds its bit already set and the list is refused.
    mask = 0;
    for (const char ch : s) {
        if (ch < '1' || ch > '9' || (mask & digit_bit(ch - '0')) != 0) return false;
        mask |= digit_bit(ch - '0');
    }
    return !s.empty();
}

// A slot: "*", "-", "!digits" or "digits", then "#count" when the count
// disagrees on purpose.
std::string parse_slot(std::string_view token, int s, TechniqueCase& out) {
    std::string_view body = token;
    // Stays -1 when the token has no "#", which leaves the count to be taken from the mask. Zero
    // cannot serve as the mark, since "#0" is a valid count.
    int count = -1;
    if (const auto hash = token.find('#'); hash != std::string_view::npos) {
        body = token.substr(0, hash);
        const std::string_view n = token.substr(hash + 1);
        if (n.size() != 1 || n[0] < '0' || n[0] > '9') return "bad count in \"" + std::string(token) + "\"";
        count = n[0] - '0';
    }
    int mask = 0;
    if (body == "*") {
        mask = kAllDigits;
    } else if (body == "-") {
        mask = 0;
    } else if (!body.empty() && body[0] == '!') {
        // A lone "!" fails here because digit_list refuses an empty string. "!12" lists the digits
        // 3 to 9, with a count of 7.
        if (!digit_list(body.substr(1), mask)) return "bad cell \"" + std::string(token) + "\"";
        mask = kAllDigits & ~mask;
    } else if (!digit_list(body, mask)) {
        return "bad cell \"" + std::string(token) + "\"";
    }
    out.mask[s] = static_cast<std::uint16_t>(mask);
    // "12" stores the bits of 1 and 2 with count 2, while "12#1" stores the same bits with count
    // 1.
    out.count[s] = static_cast<std::int16_t>(count >= 0 ? count : bit_count(mask));
    return "";
}

std::string parse_cells(const std::string& field, TechniqueCase& out) {
    const std::vector<std::string> rows = split(field, '/');
    // The row count, and below it the cell count, is checked before any indexing. The vectors
    // start at 0 while board rows and columns start at 1, hence the r - 1 and c - 1.
    if (rows.size() != 9) return "cells: " + std::to_string(rows.size()) + " rows, not 9";
    for (int r = 1; r <= 9; ++r) {
        const std::vector<std::string> cells = words(rows[r - 1]);
        if (cells.size() != 9) return "cells: row " + std::to_string(r) + " has " + std::to_string(cells.size()) + " cells";
        for (int c = 1; c <= 9; ++c) {
            if (std::string e = parse_slot(cells[c - 1], slot_at(r, c), out); !e.empty()) return e;
        }
    }
    return "";
}

// The summary slot a name stands for, or -1.
int summary_slot(const std::string& name) {
    if (name == "main") return slot_at(0, 0);
    if (name == "anti") return slot_at(0, kAntiSummaryColumn);
    // Exactly four characters, so "row10" is refused here rather than read as row 1.
    if (name.size() != 4 || name[3] < '1' || name[3] > '9') return -1;
    const int n = name[3] - '0';
    const std::string kind = name.substr(0, 3);
    if (kind == "row") return slot_at(n, 0);
    if (kind == "col") return slot_at(0, n);
    // The number in a box name is a ReadingBox number and must be converted to the slot numbering
    // before it can pick a row of the box summary column.
    if (kind == "box") return slot_at(to_slot_box(ReadingBox{n}).n, kBoxSummaryColumn);
    return -1;
}

std::string parse_summaries(const std::string& field, TechniqueCase& out) {
    // Each summary starts full, with all nine digits, and the field then overwrites only those it
    // names. With "row5=3" slot (5, 0) ends with digit 3 alone and count 1, and the others stay
    // full. Filling after the names were read would wipe them out.
    for (int i = 0; i < kSlotRows; ++i) {
        for (int j = 0; j < kSlotCols; ++j) {
            if (i == 0 || j == 0 || j == kBoxSummaryColumn) {
                out.mask[slot_at(i, j)] = kAllDigits;
                out.count[slot_at(i, j)] = 9;
            }
        }
    }
    if (field == "*") return "";
    std::set<int> named;
    for (const std::string& item : words(field)) {
        const auto eq = item.find('=');
        // An item without "=" gets -1 and is refused on the next line, so the eq + 1 further down
        // never works from npos.
        const int s = eq == std::string::npos ? -1 : summary_slot(item.substr(0, eq));
        if (s < 0) return "bad summary \"" + item + "\"";
        if (!named.insert(s).second) return "summary named twice: \"" + item + "\"";
        if (std::string e = parse_slot(std::string_view(item).substr(eq + 1), s, out); !e.empty()) return e;
    }
    // An empty field is an error, so that full summaries have to be asked for with "*".
    return named.empty() ? "summaries: empty field" : "";
}

// "r,c:d" with a cell and a digit.
bool elimination(const std::string& s) {
    // The length test comes first and guards the indexing after it. check_case later picks the
    // row, column and digit from positions 0, 2 and 4 on the strength of this form.
    return s.size() == 5 && s[0] >= '1' && s[0] <= '9' && s[1] == ',' && s[2] >= '1' && s[2] <= '9' && s[3] == ':' &&
           s[4] >= '1' && s[4] <= '9';
}

std::string parse_result(const std::string& field, TechniqueCase& out) {
    if (field == "none") return "";
    if (field == "contradiction") {
        out.outcome = Outcome::kContradiction;
        return "";
    }
    std::vector<std::string> items = words(field);
    // The colon belongs to the second word, as in "1:". Three words are the least, so "level 1:"
    // with no elimination is refused.
    if (items.size() < 3 || items[0] != "level" || items[1].size() != 2 || items[1][0] < '1' || items[1][0] > '9' ||
        items[1][1] != ':') {
        return "result is not \"none\", \"contradiction\" or \"level N: eliminations\": \"" + field + "\"";
    }
    out.outcome = Outcome::kFound;
    out.level = items[1][0] - '0';
    for (std::size_t k = 2; k < items.size(); ++k) {
        if (!elimination(items[k])) return "bad elimination \"" + items[k] + "\"";
        out.removed.push_back(items[k]);
    }
    return "";
}

// check_pattern indexes this array with the role's numeric value, so a change to CellRole needs
// the matching change at the same position here.
constexpr const char* kRoleWords[] = {"locked", "subset", "base", "pivot", "pincer"};  // CellRole order

// "role:r,c" with a role of kRoleWords and a cell.
bool pattern_cell(const std::string& s) {
    const auto colon = s.find(':');
    // Three characters must follow the colon, which makes cell[0] to cell[2] readable below. In
    // "pivot:5,7" the colon is at 5 and the length is 9.
    if (colon == std::string::npos || s.size() != colon + 4) return false;
    const std::string role = s.substr(0, colon), cell = s.substr(colon + 1);
    return std::find(std::begin(kRoleWords), std::end(kRoleWords), role) != std::end(kRoleWords) && cell[0] >= '1' &&
           cell[0] <= '9' && cell[1] == ',' && cell[2] >= '1' && cell[2] <= '9';
}

std::string parse_pattern(const std::string& field, TechniqueCase& out) {
    // Reads the outcome that parse_result stored, so it must run after it.
    if (out.outcome != Outcome::kFound) return "a pattern on a line whose row finds nothing";
    for (const std::string& item : words(field)) {
        if (!pattern_cell(item)) return "bad pattern cell \"" + item + "\"";
        out.pattern.push_back(item);
    }
    return out.pattern.empty() ? "pattern: empty field" : "";
}

// Reads one line of the file; returns what is wrong with it, or "".
std::string parse_case(const std::string& line, TechniqueCase& out) {
    const std::vector<std::string> fields = split(line, '|');
    if (fields.size() != 6 && fields.size() != 7) return std::to_string(fields.size()) + " fields, not 6 or 7";
    out.name = fields[0];
    if (out.name.empty()) return "no name";
    // The pointer is kept, not the name: the coverage check at the end compares it with the
    // addresses of the ladder's own entries.
    out.step = find_technique(fields[1]);
    if (out.step == nullptr) return "no ladder row \"" + fields[1] + "\"";
    if (fields[2] != "ordinary" && fields[2] != "diagonal") return "units are not \"ordinary\" or \"diagonal\"";
    out.diagonal = fields[2] == "diagonal";
    if (std::string e = parse_cells(fields[3], out); !e.empty()) return e;
    if (std::string e = parse_summaries(fields[4], out); !e.empty()) return e;
    if (std::string e = parse_result(fields[5], out); !e.empty()) return e;
    return fields.size() == 7 ? parse_pattern(fields[6], out) : "";
}

struct NumberedCase {
    int line;
    TechniqueCase c;
};

// The cases of the file; a line that does not parse is a failure.
std::vector<NumberedCase> read_cases(const char* path) {
    std::vector<NumberedCase> cases;
    std::ifstream in(path);
    EXPECT_TRUE(in.is_open()) << "cannot read " << path;
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        // Counted before blank and comment lines are skipped, so that messages give the line's
        // true place in the file.
        ++number;
        const std::string text = trim(line);
        if (text.empty() || text[0] == '#') continue;
        NumberedCase k{number, {}};
        if (std::string e = parse_case(text, k.c); !e.empty()) {
            ADD_FAILURE() << path << ":" << number << ": malformed line: " << e;
            // Going on after a failure lets one run report all malformed lines; the half-filled
            // case is dropped.
            continue;
        }
        cases.push_back(std::move(k));
    }
    return cases;
}

// Writes a slot in the notation parse_slot reads, so a failure message can be compared with the
// case line. Digits 1 and 2 with count 1 give "12#1", an empty mask with count 0 gives "-".
std::string slot_text(int mask, int count) {
    std::string s;
    for (int d = 1; d <= 9; ++d) {
        if ((mask & digit_bit(d)) != 0) s += static_cast<char>('0' + d);
    }
    if (s.empty()) s = "-";
    if (count != bit_count(mask)) s += "#" + std::to_string(count);
    return s;
}

// The step a search handed on: a pattern of cells that listed candidates,
// its digits, its unit for a unit search; and the line's pattern when it
// gives one.
void check_pattern(const TechniqueCase& c, const FoundStep& step) {
    // check_case presets cell_count to -1, so a search that found something but never filled in
    // the step fails here. A failed ASSERT leaves only this function, and check_case carries on
    // with its table comparison.
    ASSERT_GT(step.cell_count, 0) << "the row hands on no pattern";
    EXPECT_NE(step.digits, 0) << "the pattern names no digit";
    EXPECT_EQ(step.unit >= 0, c.step->units != LadderUnits::kBoard) << "the unit of a unit search, none for a board search";
    std::vector<std::string> cells;
    for (int n = 0; n < step.cell_count; ++n) {
        const int s = step.cell[n].slot;
        const int r = slot_row(s), col = slot_col(s);
        ASSERT_TRUE(r >= 1 && r <= 9 && col >= 1 && col <= 9) << "pattern slot [" << r << "][" << col << "] is no cell";
        // Tests the line's own masks, which are the tables before the run, because the board may
        // have lost candidates by now.
        EXPECT_NE(c.mask[s], 0) << "pattern cell " << r << "," << col << " lists no candidate";
        cells.push_back(std::string(kRoleWords[static_cast<int>(step.cell[n].role)]) + ":" + std::to_string(r) + "," +
                        std::to_string(col));
    }
    if (!c.pattern.empty()) {
        EXPECT_EQ(cells, c.pattern) << "the pattern's cells and roles in order";
    }
}

// Runs the case and checks it; its tables afterwards must be those before
// with exactly the named candidates gone.
void check_case(const TechniqueCase& c) {
    // The solver is global, so the previous case must be cleared away first; elimination_count is
    // compared below with the eliminations of this run alone.
    test::reset_state();
    Board& board = solver.board;
    for (int s = 0; s < kSlots; ++s) {
        board.cand_mask[s] = c.mask[s];
        board.cand_count[s] = c.count[s];
    }
    board.diagonal = c.diagonal;

    // Has to be in place before the run, since the order of the eliminations is known only from
    // this trace.
    test::TraceScope trace;
    FoundStep step{};
    step.cell_count = -1;  // a search that hands on nothing leaves it so
    const int found = test::run_technique(c.step->name, &step);
    const std::vector<std::string> removed = trace.removed();

    switch (c.outcome) {
        case Outcome::kNone: EXPECT_EQ(found, 0) << "the row should find nothing"; break;
        case Outcome::kContradiction: EXPECT_EQ(found, kContradiction) << "the row should meet a contradiction"; break;
        case Outcome::kFound:
            EXPECT_EQ(found, kFound) << "the row should find something";
            // The run itself returns no level, so the line's level is checked against the ladder
            // entry.
            EXPECT_EQ(c.step->level, c.level) << "the ladder row's level";
            check_pattern(c, step);
            break;
    }
    // For the outcomes that find nothing or meet a contradiction the expected list is empty, so
    // this also demands that the row removed nothing.
    EXPECT_EQ(removed, c.removed) << "eliminations in order";
    EXPECT_EQ(board.elimination_count, static_cast<int>(removed.size())) << "elimination_count against the trace";

    // The expected tables are made from the line, not from the board. Each elimination clears its
    // bit and takes one off the count without recounting, so a deliberate mismatch is carried
    // along: "12#1" without its 1 becomes digit 2 with count 0.
    std::uint16_t mask[kSlots];
    std::int16_t count[kSlots];
    std::copy(std::begin(c.mask), std::end(c.mask), mask);
    std::copy(std::begin(c.count), std::end(c.count), count);
    for (const std::string& e : c.removed) {
        const int s = slot_at(e[0] - '0', e[2] - '0');
        const int bit = digit_bit(e[4] - '0');
        // Also catches an elimination named twice, since the first one has already cleared the
        // bit.
        if ((mask[s] & bit) == 0) {
            ADD_FAILURE() << "the line removes " << e << ", which the tables do not list";
            return;
        }
        mask[s] = static_cast<std::uint16_t>(mask[s] & ~bit);
        --count[s];
    }
    // Covers the summary slots too, so a row that changes a summary fails even when its cells are
    // right. Only the first difference is reported.
    for (int s = 0; s < kSlots; ++s) {
        if (board.cand_mask[s] != mask[s] || board.cand_count[s] != count[s]) {
            ADD_FAILURE() << "slot [" << slot_row(s) << "][" << slot_col(s) << "] holds "
                          << slot_text(board.cand_mask[s], board.cand_count[s]) << ", expected "
                          << slot_text(mask[s], count[s]);
            return;
        }
    }
}

TEST(TechniqueCases, EveryLineOfTheCaseFile) {
    const std::vector<NumberedCase> cases = read_cases(KZ_TECHNIQUE_CASES);
    ASSERT_FALSE(cases.empty()) << KZ_TECHNIQUE_CASES << " has no cases";
    for (const NumberedCase& k : cases) {
        // The checks sit in helper functions shared by all cases, so without this trace a failure
        // would not tell which line of the file it belongs to.
        SCOPED_TRACE(testing::Message() << "technique_cases.txt:" << k.line << ": " << k.c.step->name << ": " << k.c.name);
        check_case(k.c);
    }

    // Every ladder row has a line where it finds something and one where it
    // finds nothing.
    for (const TechniqueStep& step : kTechniqueLadder) {
        // A line that expects a contradiction counts for neither flag, so a row needs its own
        // lines for both.
        bool finds = false, nothing = false;
        for (const NumberedCase& k : cases) {
            if (k.c.step != &step) continue;
            finds = finds || k.c.outcome == Outcome::kFound;
            nothing = nothing || k.c.outcome == Outcome::kNone;
        }
        EXPECT_TRUE(finds) << "no line where " << step.name << " finds something";
        EXPECT_TRUE(nothing) << "no line where " << step.name << " finds nothing";
    }
}

// The reader rejects what it cannot read exactly, rather than skipping it.
TEST(TechniqueCases, MalformedLinesAreRejected) {
    const std::string full = "* * * * * * * * *";
    std::string cells = full;
    for (int r = 2; r <= 9; ++r) cells += " / " + full;
    const std::string good = "case | locked_row | ordinary | " + cells + " | row5=3 | level 1: 4,7:3 6,7:3";
    TechniqueCase ok;
    EXPECT_EQ(parse_case(good, ok), "");
    EXPECT_EQ(ok.removed, (std::vector<std::string>{"4,7:3", "6,7:3"}));
    EXPECT_EQ(ok.mask[slot_at(5, 0)], digit_bit(3));
    // A fresh object, because parsing the line again into ok would append its eliminations a
    // second time.
    TechniqueCase with_pattern;
    EXPECT_EQ(parse_case(good + " | locked:5,7 locked:5,8", with_pattern), "");
    EXPECT_EQ(with_pattern.pattern, (std::vector<std::string>{"locked:5,7", "locked:5,8"}));

    // The lines are built around one accepted form and spoiled in the way the label says.
    // cells.substr(1) drops the first "*", so the text put before it becomes the first cell, as
    // "12a" does.
    const struct {
        const char* why;
        std::string line;
    } bad[] = {
        {"five fields", "case | locked_row | ordinary | " + cells + " | none"},
        {"no name", " | locked_row | ordinary | " + cells + " | * | none"},
        {"unknown row", "case | locked_rows | ordinary | " + cells + " | * | none"},
        {"unknown units", "case | locked_row | both | " + cells + " | * | none"},
        {"eight rows", "case | locked_row | ordinary | " + cells.substr(0, cells.rfind('/')) + " | * | none"},
        {"ten cells in a row", "case | locked_row | ordinary | * " + cells + " | * | none"},
        {"a letter", "case | locked_row | ordinary | 12a" + cells.substr(1) + " | * | none"},
        {"a digit twice", "case | locked_row | ordinary | 121" + cells.substr(1) + " | * | none"},
        {"a zero", "case | locked_row | ordinary | 10" + cells.substr(1) + " | * | none"},
        {"an empty exclusion", "case | locked_row | ordinary | !" + cells.substr(1) + " | * | none"},
        {"a count of two figures", "case | locked_row | ordinary | 12#10" + cells.substr(1) + " | * | none"},
        {"an unknown summary", "case | locked_row | ordinary | " + cells + " | row10=3 | none"},
        {"a summary twice", "case | locked_row | ordinary | " + cells + " | row5=3 row5=4 | none"},
        {"an empty summary field", "case | locked_row | ordinary | " + cells + " |  | none"},
        {"a level without eliminations", "case | locked_row | ordinary | " + cells + " | * | level 1:"},
        {"a result in other words", "case | locked_row | ordinary | " + cells + " | * | nothing"},
        {"an elimination outside the cells", "case | locked_row | ordinary | " + cells + " | * | level 1: 0,4:3"},
        {"an elimination without its digit", "case | locked_row | ordinary | " + cells + " | * | level 1: 4,7"},
        {"a pattern on a line that finds nothing", "case | locked_row | ordinary | " + cells + " | * | none | locked:5,7"},
        {"a pattern cell of no role", "case | locked_row | ordinary | " + cells + " | row5=3 | level 1: 4,7:3 | wing:5,7"},
        {"a pattern cell outside the cells", "case | locked_row | ordinary | " + cells + " | row5=3 | level 1: 4,7:3 | locked:0,7"},
        {"an empty pattern field", "case | locked_row | ordinary | " + cells + " | row5=3 | level 1: 4,7:3 | "},
        {"eight fields", "case | locked_row | ordinary | " + cells + " | row5=3 | level 1: 4,7:3 | locked:5,7 | x"},
    };
    for (const auto& k : bad) {
        TechniqueCase c;
        // Only the presence of an error is checked, not its wording, so a line refused for another
        // reason than its label would still pass.
        EXPECT_NE(parse_case(k.line, c), "") << k.why;
    }
}

}  // namespace
}  // namespace kz
