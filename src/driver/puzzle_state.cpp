#include "driver/puzzle_state.h"

namespace kz {

// Zero-initialised thread storage: every field starts at 0 in every thread.
thread_local constinit PuzzleState ps{};

}  // namespace kz
