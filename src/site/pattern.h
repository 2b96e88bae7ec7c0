// The cells whose candidates make each technique round of a solving path:
// for locked candidates the cells of the unit the digit is locked in, for
// naked and hidden subsets the subset's cells, for the fish the cells of the
// digit on their base lines.  The candidates before each round come from
// the clues, the placements and the removals logged before it.  Rounds of
// the wings and the diagonal pairs keep an empty pattern: their pages mark
// what was removed.
#pragma once

#include <string>
#include <vector>

#include "site/site_puzzle.h"

namespace kz::site {

void add_patterns(const std::string& clues, bool diagonal, std::vector<PathStep>& path);

}  // namespace kz::site
