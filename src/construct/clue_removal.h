// Clue removal under the solver's control.
#pragma once

namespace kz {

int remove_clues(char symmetry);
int remove_group(char symmetry, int a, int b);
int thin_clues();
int clear_clue(int r, int c);

}  // namespace kz
