// Clue removal under the solver's control.
#pragma once

#include "generate/generator.h"

namespace kz {

// The random tries of a removal, two draws each: the group tries of the
// symmetric modes and the cell tries of thin_clues.  Nothing else in a
// removal draws after the unchecked step, so an attempt's draws are known
// before its solver runs are made.
inline constexpr int kRandomGroupTries = 20;
inline constexpr int kRandomThinningTries = 50;

// How clue removal runs the solver on its tries.  kPlain: the solver as it
// stands, each solve whole, its singles in scan order.  kProven: singles in
// any order, and a solve cut short where a second solution proves the
// solver's verdict (see RemovalTry in solve_loop.h); the results are the
// same.  kAny: also cut wherever a second solution is found, which can fail
// a try the solver would keep; remove_and_accept (attempt_loop.h) shows why
// an attempt made so is still judged as the solver judges it.  kProven is
// the default; set_removal_solves also forgets unproven cuts made.
void set_removal_solves(Generator& gen, RemovalSolves how);
RemovalSolves removal_solves_in_use(const Generator& gen);
// Whether an unproven cut was made since set_removal_solves.
bool unproven_cut_made(const Generator& gen);

// The removal of an attempt whose solution grid is made.  Returns 0, or 1
// when it ended early: the unchecked step left the puzzle unsolvable, or a
// solve stopped on broken tables (gen.solver.stop tells; see core/stop.h).
// thin_clues and remove_group end the same way.
int remove_clues(Generator& gen, Symmetry symmetry);
// The first step without symmetry: the try mask set everywhere, up to 45
// cells blanked unchecked, one solve.  Returns 1 when that already leaves the
// puzzle unsolvable (the attempt fails), else 0; thin_clues then finishes.
int remove_unchecked(Generator& gen);
int remove_group(Generator& gen, Symmetry symmetry, int a, int b);
int thin_clues(Generator& gen);
int clear_clue(Generator& gen, int r, int c);

}  // namespace kz
