#include "driver/puzzle_state.h"

namespace kz {

// Zero-initialised static storage: every field starts at 0.
PuzzleState ps;

}  // namespace kz
