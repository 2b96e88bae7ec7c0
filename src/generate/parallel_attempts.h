// Attempts on several workers, with the one-thread loop's results.
#pragma once

#include "generate/generator.h"

namespace kz {

// The largest worker count a run accepts.
inline constexpr int kMaxWorkers = 1024;

// The worker count of a run: KZGEN_THREADS when it is set (a whole number
// from 1 to kMaxWorkers), else the processors the process may run on.  An
// invalid KZGEN_THREADS prints one line on standard error and gives 0.
int workers_from_environment();

// Sets the number of workers that make attempts.  1 makes every attempt on
// the calling thread; more start that many worker threads and the calling
// thread's buffers now, so that no thread is created and nothing is
// allocated while attempts run.  When the system starts fewer threads, the
// ones that started are the workers, and with none the calling thread makes
// every attempt (worker_count tells).  Call it between runs, never while
// attempts run.
void set_worker_count(int n);
int worker_count();

// Lets `threads` threads of the caller's make their runs' attempts together,
// with no workers of their own (1 makes every run on its own thread).  Each
// of them makes its runs inside a SharedRuns and then calls
// help_shared_runs.  Call it before those threads start.
void share_attempts(int threads);

// Of the threads share_attempts was told of, `threads` will not come (they
// could not be started): the others' help_shared_runs does not wait for them.
void withdraw_sharing_threads(int threads);

// While it lives, the runs of the thread that made it share their attempts:
// the thread plans and makes its attempts itself, and plans ahead for the
// threads that help.  Make it between runs.
struct SharedRuns {
    SharedRuns();
    ~SharedRuns();
    SharedRuns(const SharedRuns&) = delete;
    SharedRuns& operator=(const SharedRuns&) = delete;
};

// Makes attempts of the other threads' shared runs until every sharing
// thread has let go of its SharedRuns.
void help_shared_runs(Generator& gen);

// Whether the calling thread's runs are made on the workers.
bool runs_on_workers();

// The attempt loop on the workers.  The calling thread plans the attempts in
// order - it makes each attempt's cheap first part and all of its draws - and
// the workers make the clue removals; the first accepted attempt in attempt
// order wins and its record becomes the calling generator's.  The console
// counter, the record and the generator end as the one-thread loop leaves
// them.  Returns the number of the accepted attempt, or 0.
int make_puzzle_on_workers(Generator& gen);

// Waits until the workers have finished the attempts the calling thread's
// previous run dropped.
void settle_workers();

}  // namespace kz
