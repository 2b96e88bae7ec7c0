// The bivalue trial of the guess puzzles and of the recording solve.
#pragma once

#include "solver/solver.h"

namespace kz {

// Placed-cell window outside the recording solve.
inline constexpr int kTrialWindowLow = 35;
inline constexpr int kTrialWindowHigh = 55;

// The trial from the tables where the solve got stuck: kDecided when a cell
// was decided and the solve went on, kAmbiguous, or kUndecided.  On broken
// tables it returns kUndecided with solver.stop set.
TrialResult bivalue_trial(Solver& solver);
// The trial one level down, from the tables of a stuck try: kDecided when
// one try finished the grid, kAmbiguous when both of a cell's did, else
// kUndecided (and kUndecided with solver.stop set on broken tables).
TrialResult nested_trial(Solver& solver);

}  // namespace kz
