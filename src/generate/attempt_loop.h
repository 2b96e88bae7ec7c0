// The attempt loop, the one call that makes the puzzle of a PuzzleSpec, and the
// clock-based helpers.
#pragma once

#include "generate/generator.h"
#include "generate/switch_reading.h"

namespace kz {

// Sets the generator up for the puzzle of `asked` whose start pause ended at
// clock value `clock` (hh*10^6 + mm*10^3 + ss), as every run of the
// generator starts: the attempts a previous run dropped are waited for, the
// record is fresh, the random sequence is seeded from the clock value, the
// settings are the PuzzleSpec's and the hooks the caller's.  kzgen, kzbatch,
// kzsite, the benchmarks and the tests all start their puzzles here.
void start_puzzle(Generator& gen, const PuzzleSpec& asked, int clock, const MakeHooks& hooks = {});

// start_puzzle, then the attempt loop (make_puzzle): the puzzle of `asked` at
// clock value `clock`, exactly the one kzgen makes when its start pause ends
// then, on one worker or several.  Returns the number of the accepted
// attempt, or 0; gen.solver then holds the accepted puzzle (solve_status
// kProgressing), or why none was made (kStuck, and gen.solver.stop when the
// making stopped).
int make_puzzle_at(Generator& gen, const PuzzleSpec& asked, int clock, const MakeHooks& hooks = {});

// The settings of the PuzzleSpec in the generator and its solver.
void apply_switch_settings(Generator& gen, const PuzzleSpec& asked);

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
