// The cells whose candidates make each technique round of a solving path,
// found again from the round's removals on the candidates before it (which
// come from the clues, the placements and the removals logged before it):
// for locked candidates the cells of the unit the digit is locked in, for
// naked and hidden subsets the subset's cells, for the fish the cells of the
// digit on their base lines, for the XY-wing and the XYZ-wing the pivot and
// its two pincers.  Rounds of the WXYZ-wing and the diagonal patterns, and
// any round whose pattern is not found this way, keep an empty pattern:
// their pages mark what was removed.
#pragma once

#include <string>
#include <vector>

#include "site/site_puzzle.h"

namespace kz::site {

void add_patterns(const std::string& clues, bool diagonal, std::vector<PathStep>& path);

}  // namespace kz::site
