// One second's puzzle for a site: exactly kzgen's puzzle of that second,
// published for writing kzgen's files later, and the solving path
// that gives its hints, step by step.
#pragma once

#include <string>
#include <vector>

#include "core/published_puzzle.h"
#include "generate/generator.h"

namespace kz::site {

struct Removal {
    int row, col, digit;
};

// A step of the path the puzzle page's hints follow: a digit placed (by a
// single or by the trial), or a technique round that removed candidates.
struct PathStep {
    bool placement = false;
    std::string technique;  // naked_single, hidden_single_row, ..., trial; or a ladder row's name
    int placed_how = 0;     // of a placement: a kind of kPlacementKinds (solver/solve_path_log.h)
    int ladder_row = -1;    // of a technique round: its row of kTechniqueLadder
    int level = 0;          // of a technique round: 1-4
    int row = 0, col = 0, digit = 0;  // of a placement
    std::vector<Removal> removals;
    std::vector<int> pattern;  // of a technique round: its pattern's cells (row*10+col), the pivot first
};

struct SitePuzzle {
    bool made = false;
    Stop stop = Stop::kNone;  // why the making stopped, when it did (no puzzle then)
    std::string sw;
    int second = 0;
    std::string clues;     // 81 characters, '0' for a blank
    std::string solution;  // 81 digits
    std::string grade;     // singles, 1-4, guess
    bool diagonal = false;
    std::vector<PathStep> path;
    PublishedPuzzle published{};  // what kzgen's files are written from
};

// Makes the puzzle `sw` gives at `second` with the calling thread's
// generator (on the shared workers when the thread takes part in them).
// Without a puzzle, `made` is false and the rest is empty; `stop` says
// whether the making stopped rather than found none.
SitePuzzle make_site_puzzle(Generator& gen, const std::string& sw, int second);

}  // namespace kz::site
