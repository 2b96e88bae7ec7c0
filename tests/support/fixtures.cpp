/*
 * Shared helpers for the unit tests: they put a chosen position into one global solver and
 * generator, run a technique or the whole program on it, and turn the result into text a test can
 * compare. Because that state is global, it carries over from call to call and order matters.
 * fill_tables overwrites every slot, so set_cell calls come after it, and a TraceScope must be
 * alive while the eliminations it should report are made.
 */
#include "commands/kzgen_run.h"
#include "support/fixtures.h"

#include <cstring>
#include <stdexcept>

#include "generate/attempt_loop.h"
#include "generate/generator.h"
#include "platform/cp932.h"
#include "board/candidates.h"
#include "solver/dispatcher.h"
#include "support/fake_platform.h"

namespace kz {
Generator generator;

namespace {
template <class State>
void print_state(State state, const char* name, std::ostream* os) {
    *os << (name != nullptr ? name : "?") << " (" << static_cast<int>(state) << ")";
}
}  // namespace

// The PrintTo overloads stand in the enums' own namespace because GoogleTest finds them by
// argument-dependent lookup.
void PrintTo(PuzzleType type, std::ostream* os) {
    // Indexed by the enum's numeric value, so the order here must follow the enumerators; a value
    // outside 0 to 8 prints as "?" with its number.
    static constexpr const char* kNames[] = {"kNone",          "kOrdinaryEasy",      "kOrdinaryTechnique",
                                             "kOrdinaryGuess", "kDiagonalEasy",      "kDiagonalTechnique",
                                             "kDiagonalGuess", "kRecordOrdinary",    "kRecordDiagonal"};
    const int n = static_cast<int>(type);
    print_state(type, n >= 0 && n <= 8 ? kNames[n] : nullptr, os);
}

void PrintTo(SolveStatus status, std::ostream* os) {
    using enum SolveStatus;
    print_state(status, status == kStuck ? "kStuck" : status == kProgressing ? "kProgressing"
                        : status == kFinishedByNestedTrial ? "kFinishedByNestedTrial" : nullptr, os);
}

void PrintTo(TrialMode mode, std::ostream* os) {
    print_state(mode, mode == TrialMode::kOff ? "kOff" : mode == TrialMode::kTesting ? "kTesting" : nullptr, os);
}

void PrintTo(TrialResult result, std::ostream* os) {
    using enum TrialResult;
    print_state(result, result == kUndecided ? "kUndecided" : result == kDecided ? "kDecided"
                        : result == kAmbiguous ? "kAmbiguous" : nullptr, os);
}
}  // namespace kz

namespace kz::test {

void reset_state() {
    generator.load(AttemptRecord{});
    generator.hooks = {};
}

// A switch the parser rejects throws with the parser's own message, so the optional is never
// dereferenced empty.
PuzzleSpec parsed_switch(const char* sw) {
    std::string error;
    const std::optional<PuzzleSpec> asked = parse_switch(sw, error);
    if (!asked) throw std::invalid_argument(error);
    return *asked;
}

// The diagonal setting is read from the solver during this call, so it has to be in place
// beforehand.
void init_tables() {
    solver.solve_status = SolveStatus::kProgressing;
    init_candidates(solver.board, diagonals_are_units(solver));
}

// Takes at least 81 characters, row by row: row 2, column 3 is cells[11]. Anything but 1 to 9
// becomes a blank. Only the puzzle grid changes, not the candidate tables.
void load_grid(const char* cells) {
    for (int r = 1; r <= 9; ++r) {
        for (int c = 1; c <= 9; ++c) {
            const char ch = cells[9 * (r - 1) + (c - 1)];
            solver.board.puzzle_grid[r][c] = ch >= '1' && ch <= '9' ? ch - '0' : 0;
        }
    }
}

int run_technique(const char* name, FoundStep* found) {
    const TechniqueStep* step = find_technique(name);
    if (step == nullptr) throw std::invalid_argument(std::string("no ladder row ") + name);
    // The scans take a count above zero as their own success, so a leftover count would make a
    // technique report a find it did not make.
    solver.board.elimination_count = 0;
    solver.board.found_step = found;
    const int result = kz::run_technique(*step, solver.board, solver.cache);
    // The board must not keep a pointer to the caller's FoundStep after the call.
    solver.board.found_step = nullptr;
    return result;
}

std::string grid_text(const int grid[10][10]) {
    std::string s;
    for (int r = 1; r <= 9; ++r) {
        for (int c = 1; c <= 9; ++c) s += static_cast<char>('0' + grid[r][c]);
    }
    return s;
}

namespace {
void set_slot(int i, int j, const char* digits) {
    int mask = 0;
    for (const char* p = digits; *p != '\0'; ++p) {
        const int d = *p - '0';
        if (d >= 1 && d <= 9) mask |= digit_bit(d);
    }
    solver.board.cand_mask[slot_at(i, j)] = static_cast<std::uint16_t>(mask);
    // Counting the mask rather than the text keeps the two tables in step: "337" gives two
    // candidates, not three.
    solver.board.cand_count[slot_at(i, j)] = static_cast<std::int16_t>(bit_count(mask));
}
}  // namespace

void fill_tables(const char* digits) {
    for (int i = 0; i < kSlotRows; ++i) {
        for (int j = 0; j < kSlotCols; ++j) {
            const bool cell = i >= 1 && i <= 9 && j >= 1 && j <= 9;
            // Slots outside the 9 by 9 grid get all nine digits, whatever the cells get.
            set_slot(i, j, cell ? digits : "123456789");
        }
    }
    solver.board.elimination_count = 0;
    solver.board.diagonal = diagonals_are_units(solver);
}

void set_cell(int r, int c, const char* digits) { set_slot(r, c, digits); }

std::string candidate_text(int i, int j) {
    char text[10];
    candidate_string(solver.board, i, j, text);
    return text;
}

std::string cell_digits(int i, int j) {
    std::string s;
    for (const char ch : candidate_text(i, j)) {
        if (ch != '0') s += ch;
    }
    return s;
}

bool counts_consistent() {
    for (int s = 0; s < kSlots; ++s) {
        if ((solver.board.cand_mask[s] & ~kAllDigits) != 0) return false;
        if (bit_count(solver.board.cand_mask[s]) != solver.board.cand_count[s]) return false;
    }
    return true;
}

namespace {
EliminationTrace trace_buffer;
}

// All scopes share one buffer and one trace pointer, so they must not be nested: an inner scope
// empties the outer one's record and detaches tracing when it ends.
TraceScope::TraceScope() {
    trace_buffer.count = 0;
    solver.board.trace = &trace_buffer;
}
TraceScope::~TraceScope() { solver.board.trace = nullptr; }

std::vector<std::string> TraceScope::removed() const {
    std::vector<std::string> out;
    for (int n = 0; n < trace_buffer.count; ++n) {
        // Digit 2 removed from row 4, column 7 reads "4,7:2".
        out.push_back(std::to_string(trace_buffer.slot_row[n]) + "," + std::to_string(trace_buffer.slot_col[n]) + ":" +
                      std::to_string(trace_buffer.digit[n]));
    }
    return out;
}

// Returns an empty string when the hints fill each blank exactly once with the solution's digit,
// otherwise the first mismatch. The list ends at a zero code or at its full size.
std::string hint_path_mismatch() {
    int hinted[81] = {0};
    int n = 0;
    for (; n < kHintListSize && solver.hint_codes[n] != 0; ++n) {
        const int cell = solver.hint_cells[n];
        if (cell < 0 || cell > 80) return "hint " + std::to_string(n) + " names no cell";
        const int r = cell / 9 + 1, c = cell % 9 + 1;
        if (solver.board.puzzle_grid[r][c] != 0) return "hint " + std::to_string(n) + " is for a clue";
        // The last decimal digit of a code is the digit placed: 57 places 7.
        if (solver.hint_codes[n] % 10 != solver.board.solution_grid[r][c]) return "hint " + std::to_string(n) + " has the wrong digit";
        ++hinted[cell];
    }
    if (n != 81 - solver.board.clue_count) return std::to_string(n) + " hints for " + std::to_string(81 - solver.board.clue_count) + " blanks";
    for (int cell = 0; cell < 81; ++cell) {
        const bool blank = solver.board.puzzle_grid[cell / 9 + 1][cell % 9 + 1] == 0;
        // The total alone would let one blank hinted twice hide another never hinted.
        if (hinted[cell] != (blank ? 1 : 0)) return "cell " + std::to_string(cell) + " has " + std::to_string(hinted[cell]) + " hints";
    }
    return "";
}

RunResult run_program(const std::vector<std::string>& args) {
    reset_state();
    std::vector<const char*> argv{"kzgen"};
    for (const std::string& a : args) argv.push_back(a.c_str());
    argv.push_back(nullptr);
    RunResult result{};
    try {
        // The closing null pointer is not counted in argc, hence the minus one.
        result.status = run_kzgen(generator, static_cast<int>(argv.size()) - 1, argv.data());
    } catch (const fake::ProcessExit& e) {
        // The fake platform's exit_process throws, so a run that exits midway still yields its
        // status and console text.
        result.status = e.status;
    }
    result.console = fake::platform().console;
    return result;
}

std::string sjis(const char* utf8) {
    static char buffer[8192];
    std::size_t n = 0;
    if (platform::to_cp932(utf8, buffer, sizeof buffer, n) != platform::Conversion::kDone) {
        throw std::runtime_error(std::string("not convertible to CP932: ") + utf8);
    }
    return std::string(buffer, n);
}

}  // namespace kz::test
