// The bivalue trial of the guess puzzles and of the recording solve.
#pragma once

#include "solver/solver.h"

namespace kz {

inline constexpr int kTrialAmbiguous = 99;
// Placed-cell window outside the recording solve.
inline constexpr int kTrialWindowLow = 35;
inline constexpr int kTrialWindowHigh = 55;

// The trial from the tables where the solve got stuck: returns 1 when a
// cell was decided and the solve went on, kTrialAmbiguous, or 0.  On broken
// tables it returns 0 with solver.stop set.
int bivalue_trial(Solver& solver);
// The trial one level down, from the tables of a stuck try; 1 when one try
// finished the grid, kTrialAmbiguous when both of a cell's did, else 0 (and
// 0 with solver.stop set on broken tables).
int nested_trial(Solver& solver);

}  // namespace kz
