// Singles and the solve loop: the solver's driver and its grading values.
#pragma once

namespace kz {

inline constexpr int kMaxPasses = 100;

// Number of solve_puzzle calls this thread has made; read by the benchmark.
extern thread_local constinit long long solver_runs;

int find_single();
void solve_loop();
void solve_puzzle();

}  // namespace kz
