// The bivalue trial of the guess puzzles and of the recording solve.
#pragma once

#include "solver/solver.h"

namespace kz {

inline constexpr int kTrialAmbiguous = 99;
// Placed-cell window outside the recording solve.
inline constexpr int kTrialWindowLow = 35;
inline constexpr int kTrialWindowHigh = 55;

int bivalue_trial(Solver& solver);
int nested_trial(Solver& solver);

}  // namespace kz
