// The bivalue trial of the guess puzzles and of the recording solve.
#pragma once

namespace kz {

inline constexpr int kTrialAmbiguous = 99;
// Placed-cell window outside the recording solve.
inline constexpr int kTrialWindowLow = 35;
inline constexpr int kTrialWindowHigh = 55;

// The one solution of the puzzle, where the caller knows it has exactly one
// (cells 1-9 of the rows), or null.  A try of a digit that is not the
// solution's cannot finish the grid: finishing places every cell by singles
// without a clash, which is a solution.  Nor can any nested try below it.
// So the other digit's try alone decides the cell: where it finishes by
// singles, the cell is decided; where it gets stuck, the nested trial could
// only make both tries count as finishing, which needs the first to finish.
// Where this is set, the trial skips the tries of digits not the solution's
// and the nested trials, and takes the outcomes they would have had.  Their
// other effects are put back after every try or are overwritten before they
// are read, except the highest level reached and the last digit named,
// which a recording solve logs; so only a solve that records nothing may
// set it.
extern thread_local constinit const int (*trial_known_solution)[10];

int bivalue_trial();
int nested_trial();

}  // namespace kz
