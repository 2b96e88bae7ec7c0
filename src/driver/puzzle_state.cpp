/*
 * Gives each thread its own record and random sequence, unshared by workers.
 */
#include "driver/puzzle_state.h"

namespace kz {

thread_local constinit PuzzleState ps{};
// Seeding one thread leaves other threads' sequences unchanged.
thread_local constinit Random generator_random{};

}  // namespace kz
