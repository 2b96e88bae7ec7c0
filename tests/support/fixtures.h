// Helpers for building solver fixtures and whole runs in the tests.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "generate/generator.h"
#include "board/found_step.h"
#include "generate/switch_reading.h"

namespace kz {
// The tests' own generator and its solver.  The tests run on one thread
// and set them up afresh (test::reset_state); workers own theirs.
extern Generator generator;
inline Solver& solver = generator.solver;

// The solver's states by name and number in a failed expectation (GoogleTest
// prints a scoped enum as its bytes).
void PrintTo(PuzzleType type, std::ostream* os);
void PrintTo(SolveStatus status, std::ostream* os);
void PrintTo(TrialMode mode, std::ostream* os);
void PrintTo(TrialResult result, std::ostream* os);
}  // namespace kz

namespace kz::test {

// Clears the whole record and the hooks, as at process start.
void reset_state();

// The PuzzleSpec of a switch that names a puzzle (parse_switch); throws on any
// other.
PuzzleSpec parsed_switch(const char* sw);
// Makes the candidate tables of puzzle_grid for the record's type, as a
// solve starts.
void init_tables();

// Loads an 81-character grid ('1'-'9' clues, '0' or '.' blank) into
// puzzle_grid.
void load_grid(const char* cells);
// The 81 characters of puzzle_grid (or solution_grid), '0' for blank.
std::string grid_text(const int grid[10][10]);

// Candidate fixtures.  fill_tables puts `digits` (e.g. "123456789") into every
// cell slot and "123456789" into every summary slot, with matching counts;
// set_cell gives one cell exactly the listed digits ("" = filled cell).
void fill_tables(const char* digits);
void set_cell(int r, int c, const char* digits);
// Listed digits of a slot, e.g. "27"; "" for a filled cell.
std::string cell_digits(int i, int j);
// The slot's nine-character candidate string, e.g. "020000700".
std::string candidate_text(int i, int j);
// True when every slot's count equals the number of its listed digits.
bool counts_consistent();

// Runs the ladder row of that name on the tests' solver, as the dispatcher
// does (elimination_count cleared first), and returns what it returned; what
// it found goes to `found` when that is given.
int run_technique(const char* name, FoundStep* found = nullptr);

// Effective eliminations of one call, as "r,c:d" strings in order.
struct TraceScope {
    TraceScope();
    ~TraceScope();
    std::vector<std::string> removed() const;
};

// Checks the hint lists of a finished puzzle against its answer: every blank
// cell has exactly one hint, whose digit is the answer's digit there, and no
// clue has one.  Returns "" when they agree, else the first disagreement.
std::string hint_path_mismatch();

// A whole run of the program through the fake platform.
struct RunResult {
    int status;
    std::string console;
};
RunResult run_program(const std::vector<std::string>& args);

// The Shift_JIS bytes of a UTF-8 text, via the program's own conversion.
std::string sjis(const char* utf8);

}  // namespace kz::test
