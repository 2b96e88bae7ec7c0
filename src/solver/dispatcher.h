// The technique ladder.
#pragma once

namespace kz {

// Tries the technique scans easiest first and returns the level of the first
// one that removed a candidate, or 0.
int apply_techniques();

// One row of the ladder, exposed for the tests and the solving tool.
struct TechniqueStep {
    const char* name;
    int (*scan)();
    int level;
    bool diagonal_only;
};
extern const TechniqueStep kTechniqueLadder[];
extern const int kTechniqueLadderSize;

}  // namespace kz
