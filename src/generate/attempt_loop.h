// The attempt loop, and the clock-based helpers.
#pragma once

#include "generate/generator.h"

namespace kz {

// The attempt loop alone, on the workers set by set_worker_count: returns the
// number of the accepted attempt, or 0 when none was accepted
// (gen.solver.solve_status then is kStuck).  An attempt that stops (a key pressed
// in the diagonal search, broken tables; see core/stop.h) ends the loop
// there with 0 and gen.solver.stop set, as it would on one worker.
int make_puzzle(Generator& gen);

int clock_value();
int pause_seconds(int n);
int seed_random(Generator& gen);
// Seeds the generator from clock value `clock` as a run does.
void seed_from_clock_value(Generator& gen, int clock);
int attempt_limit(PuzzleType puzzle_type);
bool attempt_accepted(Generator& gen);

// The clue removal of an attempt whose solution grid is made (only the
// thinning with `thin_only`, the unchecked step being done), and whether
// the attempt is accepted; the record and the generator are left as the
// solver alone leaves them.
bool remove_and_accept(Generator& gen, bool thin_only);

}  // namespace kz
