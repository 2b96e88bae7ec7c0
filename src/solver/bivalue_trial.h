// The bivalue trial of the guess puzzles and of the recording solve.
#pragma once

namespace kz {

inline constexpr int kTrialAmbiguous = 99;
// Placed-cell window outside the recording solve.
inline constexpr int kTrialWindowLow = 35;
inline constexpr int kTrialWindowHigh = 55;

int bivalue_trial();
int nested_trial();

}  // namespace kz
