// Clue removal under the solver's control.
#pragma once

namespace kz {

// The random tries of a removal, two draws each: the group tries of the
// symmetric modes and the cell tries of thin_clues.  Nothing else in a
// removal draws after the unchecked step, so an attempt's draws are known
// before its solver runs are made.
inline constexpr int kRandomGroupTries = 20;
inline constexpr int kRandomThinningTries = 50;

int remove_clues(char symmetry);
// The first step without symmetry: the try mask set everywhere, up to 45
// cells blanked unchecked, one solve.  Returns 1 when that already leaves the
// puzzle unsolvable (the attempt fails), else 0; thin_clues then finishes.
int remove_unchecked();
int remove_group(char symmetry, int a, int b);
int thin_clues();
int clear_clue(int r, int c);

}  // namespace kz
