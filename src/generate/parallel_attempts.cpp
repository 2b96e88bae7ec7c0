// Attempts on several workers.
//
// Attempts depend on one another only through the random sequence, and the
// draws an attempt makes are known without its expensive solver runs: the
// grid is made with a fixed number of draws (or, in the diagonal search, by
// the search itself), the symmetric removals draw a fixed number, and the
// removal without symmetry draws a fixed number once its first, unchecked
// step has been solved.  So the calling thread plans: for each attempt in
// order it makes the grid and, without symmetry, the unchecked step with its
// one solve, keeps that record and the generator state as the attempt's
// start, and jumps the generator over the draws the rest of the removal will
// make.  The workers pick up planned attempts in order, each on its own
// record, and make the rest of the removal and the acceptance test.
//
// The calling thread takes the results in attempt order: it prints the
// attempt counter, and the first accepted attempt ends the run; attempts
// after it that are still running are dropped.  An attempt decided by the
// plan alone (an unchecked step that leaves the puzzle unsolvable) needs no
// worker.
//
// The attempts live in a ring of slots, a few per worker, so the planner
// runs ahead of the slowest attempt in flight.  Every slot holds a whole
// record: the start on the way to the worker, the end on the way back.
// Slots and threads are made by set_worker_count; a run only reuses them.
//
// Threads may also share their attempts with no workers of their own
// (kzbatch's seconds): each such thread plans its own runs into its own ring
// and makes its attempts itself, one after the other, while the others are
// busy with theirs.  A thread with nothing left of its own helps: it takes
// the next attempt of the run with the fewest attempts in flight, and the
// threads still running plan ahead for it.  So the last, slow seconds of a
// batch are made by all of them.
#include "generate/parallel_attempts.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "generate/clue_removal.h"
#include "generate/solution_grid.h"
#include "generate/attempt_loop.h"
#include "generate/generator.h"
#include "core/random.h"
#include "platform/platform.h"
#include "solver/solve_loop.h"

namespace kz {

namespace {

// What a worker does with a slot.
constexpr int kPhaseRemoveClues = 1;  // symmetric modes: the whole removal
constexpr int kPhaseThinClues = 2;    // no symmetry: the removal after its unchecked step
constexpr int kPhaseDecided = 3;      // the plan already failed the attempt

// Where a slot stands.
constexpr int kSlotFree = 0;
constexpr int kSlotReady = 1;    // planned, waiting for a worker
constexpr int kSlotClaimed = 2;  // a worker is making it
constexpr int kSlotDone = 3;     // its result is in

constexpr int kSlotsPerWorker = 4;

struct Slot {
    AttemptRecord record;
    std::uint32_t random_state;
    int phase;
    int state;
    bool accepted;
    long long runs;             // solver runs of the plan and the worker
    std::exception_ptr stop;    // a worker's attempt that ended the process
};

// The attempts of one thread's runs.  The counters and slot states are
// guarded by the run's mutex.
struct Run {
    std::mutex mutex;
    std::condition_variable result_in;  // the run's thread waits for results
    std::unique_ptr<Slot[]> slots;
    int slot_count = 0;
    bool makes_own_attempts = false;  // the run's thread makes attempts as well as planning them
    AttemptRecord planner{};            // the planning record while the run's thread makes an attempt

    bool running = false;
    long long started = 0;  // when the run started, among all runs of the pool
    int planned = 0;        // attempts 1..planned have their slots
    int claimed = 0;        // attempts 1..claimed were taken or passed over
    int consumed = 0;       // attempts 1..consumed were taken in by the run's thread
    int busy = 0;           // attempts of this run being made

    Slot& slot(int attempt) { return slots[static_cast<std::size_t>((attempt - 1) % slot_count)]; }
};

struct Pool {
    std::mutex mutex;                    // guards `runs`, `quit` and `owners`
    std::condition_variable work_ready;  // helpers wait for planned attempts
    std::vector<std::thread> threads;
    std::vector<Run*> runs;  // one per thread that makes its runs here
    std::atomic<int> idle{0};  // helpers looking for an attempt or waiting for one
    std::atomic<long long> runs_started{0};
    bool quit = false;  // the pool's own workers stop
    int owners = 0;     // sharing threads that may still start runs
};

// Process-wide, set only between runs.  The pool is never destroyed at exit:
// worker threads may still be waiting on it.
int configured_workers = 1;
Pool* pool = nullptr;

// The calling thread's run, when its runs are made with the pool:
// thread-local because a run belongs to the thread that makes it (kzgen's
// main thread, or each thread of a batch).
thread_local Run* own_run = nullptr;

// Whether an attempt of `r` may be taken now, under the run's mutex.
// Attempts are taken in order; those the plan decided, or that were taken in
// already, are passed over.
bool has_waiting_attempt(Run& r) {
    if (!r.running) return false;
    while (r.claimed < r.planned) {
        const int next = r.claimed + 1;
        if (next > r.consumed && r.slot(next).state == kSlotReady) return true;
        r.claimed = next;
    }
    return false;
}

// Takes the next waiting attempt of `r`, under the run's mutex.
int take_attempt(Run& r) {
    const int attempt = ++r.claimed;
    r.slot(attempt).state = kSlotClaimed;
    ++r.busy;
    return attempt;
}

// The next attempt a helper makes, under the pool's mutex.  Of the runs with
// an attempt waiting, it serves the one with the fewest attempts in flight,
// and of those the one that started first: the workers spread evenly over
// the runs still going.
bool claim_attempt(Pool& p, Run*& run, int& attempt) {
    for (;;) {
        Run* best = nullptr;
        int best_busy = 0;
        long long best_started = 0;
        for (Run* r : p.runs) {
            const std::lock_guard<std::mutex> lock(r->mutex);
            if (!has_waiting_attempt(*r)) continue;
            if (best == nullptr || r->busy < best_busy || (r->busy == best_busy && r->started < best_started)) {
                best = r;
                best_busy = r->busy;
                best_started = r->started;
            }
        }
        if (best == nullptr) return false;
        const std::lock_guard<std::mutex> lock(best->mutex);
        // The run's own thread may have taken it meanwhile: look again.
        if (has_waiting_attempt(*best)) {
            attempt = take_attempt(*best);
            run = best;
            return true;
        }
    }
}

// The worker's part of an attempt, on the worker's own generator.
void make_attempt(Generator& gen, Slot& s) {
    gen.load(s.record);
    gen.random.seed(s.random_state);
    const long long runs_before = gen.solver_runs;
    s.accepted = remove_and_accept(gen, s.phase == kPhaseThinClues);
    if (!s.accepted) gen.solver.solve_status = 0;
    s.runs += gen.solver_runs - runs_before;
    s.record = gen.record();
    s.random_state = gen.random.state;
}

// Makes attempt `attempt` of `run` and hands its result in.
void make_and_hand_in(Generator& gen, Run& run, int attempt) {
    Slot& s = run.slot(attempt);
    try {
        make_attempt(gen, s);
    } catch (...) {
        // A stop of the process inside the attempt (the test platform throws
        // it): handed to the run's thread, which raises it again when it
        // reaches this attempt, as the one-thread loop would.
        s.stop = std::current_exception();
    }
    const std::lock_guard<std::mutex> lock(run.mutex);
    s.state = kSlotDone;
    --run.busy;
    // Still under the mutex: the run's thread may let go of its run as soon
    // as it sees no attempt of it in flight.
    run.result_in.notify_one();
}

// Makes attempts of the runs until `over` holds, under the pool's mutex.
template <class Over>
void help(Generator& gen, Pool& p, Over over) {
    std::unique_lock<std::mutex> lock(p.mutex);
    for (;;) {
        Run* run = nullptr;
        int attempt = 0;
        // Counted before the runs are looked at: a run's thread that plans
        // an attempt afterwards sees the count and wakes a helper.
        ++p.idle;
        while (!over() && !claim_attempt(p, run, attempt)) p.work_ready.wait(lock);
        --p.idle;
        if (run == nullptr) return;
        lock.unlock();
        make_and_hand_in(gen, *run, attempt);
        lock.lock();
    }
}

void worker_main(Pool* p) {
    platform::worker_thread_start();
    // The worker's own generator: each attempt it makes starts from the
    // record handed over with it.
    Generator gen;
    help(gen, *p, [p] { return p->quit; });
}

// Wakes a helper for an attempt just planned, if one is free.
void wake_helper(Pool& p) {
    if (p.idle.load() == 0) return;
    const std::lock_guard<std::mutex> lock(p.mutex);
    p.work_ready.notify_one();
}

// The calling thread's part of attempt `attempt`, in its own record: the
// grid, and without symmetry the unchecked step and its solve; then the
// generator jumps over the draws of the rest of the removal.
void plan_attempt(Generator& gen, Slot& s) {
    const long long runs_before = gen.solver_runs;
    s.accepted = false;
    s.stop = nullptr;
    gen.solver.rounds_when_solved = 0;
    gen.solver.trial_result_when_solved = 0;
    pick_seed_grid(gen);
    shuffle_grid(gen);
    int later_draws = 0;
    if (gen.settings.symmetry_mode == Symmetry::kNone) {
        if (remove_unchecked(gen) != 0) {
            gen.solver.solve_status = 0;
            s.phase = kPhaseDecided;
        } else {
            s.phase = kPhaseThinClues;
            later_draws = 2 * kRandomThinningTries;
        }
    } else {
        s.phase = kPhaseRemoveClues;
        later_draws = 2 * kRandomGroupTries + (gen.settings.minimize_mode == Thinning::kThin ? 2 * kRandomThinningTries : 0);
    }
    s.record = gen.record();
    s.random_state = gen.random.state;
    s.runs = gen.solver_runs - runs_before;
    gen.random.skip(later_draws);
}

// An attempt of the calling thread's own run made on the calling thread; the
// planning record and generator are kept aside meanwhile.
void make_own_attempt(Generator& gen, Run& run, int attempt) {
    run.planner = gen.record();
    const std::uint32_t planner_random = gen.random.state;
    make_and_hand_in(gen, run, attempt);
    gen.load(run.planner);
    gen.random.seed(planner_random);
}

// Ends the run however make_puzzle_on_workers leaves: no further attempt is
// handed out, and attempts in flight finish into their slots unseen.
struct RunStop {
    Run& run;
    ~RunStop() {
        const std::lock_guard<std::mutex> lock(run.mutex);
        run.running = false;
    }
};

// Gives the calling thread a run of its own with the pool.
void open_own_run(bool makes_own_attempts) {
    Run* run = new Run;
    run->slot_count = kSlotsPerWorker * configured_workers;
    run->slots = std::make_unique<Slot[]>(static_cast<std::size_t>(run->slot_count));
    run->makes_own_attempts = makes_own_attempts;
    const std::lock_guard<std::mutex> lock(pool->mutex);
    pool->runs.push_back(run);
    own_run = run;
}

// Lets go of the calling thread's run once no attempt of it is in flight.
void close_own_run() {
    if (own_run == nullptr) return;
    settle_workers();
    {
        const std::lock_guard<std::mutex> lock(pool->mutex);
        std::erase(pool->runs, own_run);
    }
    delete own_run;
    own_run = nullptr;
}

// Every thread but the calling one has let go of its run.
void stop_pool() {
    if (pool == nullptr) return;
    close_own_run();
    {
        const std::lock_guard<std::mutex> lock(pool->mutex);
        pool->quit = true;
    }
    pool->work_ready.notify_all();
    for (std::thread& t : pool->threads) t.join();
    delete pool;
    pool = nullptr;
}

void make_pool(int n) {
    stop_pool();
    configured_workers = n;
    pool = new Pool;
    pool->runs.reserve(static_cast<std::size_t>(kMaxWorkers) + 1);
}

// A whole number from 1 to kMaxWorkers in plain decimal digits, else 0.
int parse_worker_count(const char* text) {
    if (text[0] == '\0') return 0;
    long value = 0;
    for (const char* p = text; *p != '\0'; ++p) {
        if (*p < '0' || *p > '9') return 0;
        value = value * 10 + (*p - '0');
        if (value > kMaxWorkers) return 0;
    }
    return static_cast<int>(value);
}

}  // namespace

int workers_from_environment() {
    const char* text = platform::environment("KZGEN_THREADS");
    if (text == nullptr) {
        const int n = platform::processor_count();
        return n > kMaxWorkers ? kMaxWorkers : n;
    }
    const int n = parse_worker_count(text);
    if (n == 0) {
        char line[160];
        const int length = std::snprintf(line, sizeof line,
                                         "kzgen: KZGEN_THREADS must be a whole number from 1 to %d, not \"%.40s\"\n",
                                         kMaxWorkers, text);
        platform::error_write(line, static_cast<std::size_t>(length) < sizeof line ? static_cast<std::size_t>(length)
                                                                                  : sizeof line - 1);
    }
    return n;
}

void set_worker_count(int n) {
    if (n < 1) n = 1;
    if (n > kMaxWorkers) n = kMaxWorkers;
    if (n == configured_workers && (n == 1 || (own_run != nullptr && !pool->threads.empty()))) return;
    if (n == 1) {
        stop_pool();
        configured_workers = 1;
        return;
    }
    make_pool(n);
    pool->threads.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) pool->threads.emplace_back(worker_main, pool);
    open_own_run(false);
}

int worker_count() { return configured_workers; }

void share_attempts(int threads) {
    if (threads < 1) threads = 1;
    if (threads > kMaxWorkers) threads = kMaxWorkers;
    if (threads == 1) {
        set_worker_count(1);
        return;
    }
    make_pool(threads);
    pool->owners = threads;
}

SharedRuns::SharedRuns() {
    if (pool != nullptr && own_run == nullptr) open_own_run(true);
}

SharedRuns::~SharedRuns() {
    if (own_run == nullptr) return;
    close_own_run();
    {
        const std::lock_guard<std::mutex> lock(pool->mutex);
        --pool->owners;
    }
    pool->work_ready.notify_all();
}

void help_shared_runs(Generator& gen) {
    if (pool == nullptr) return;
    Pool& p = *pool;
    help(gen, p, [&p] { return p.owners == 0; });
}

bool runs_on_workers() { return own_run != nullptr; }

void settle_workers() {
    if (own_run == nullptr) return;
    Run& run = *own_run;
    std::unique_lock<std::mutex> lock(run.mutex);
    run.result_in.wait(lock, [&] { return run.busy == 0; });
}

int make_puzzle_on_workers(Generator& gen) {
    Pool& p = *pool;
    Run& run = *own_run;
    settle_workers();
    const int limit = attempt_limit(gen.solver.puzzle_type);
    const long long runs_at_start = gen.solver_runs;
    long long runs = 0;
    int planned = 0;
    int consumed = 0;
    {
        const std::lock_guard<std::mutex> lock(run.mutex);
        for (int i = 0; i < run.slot_count; ++i) run.slots[static_cast<std::size_t>(i)].state = kSlotFree;
        run.planned = run.claimed = run.consumed = 0;
        run.started = ++p.runs_started;
        run.running = true;
    }
    const RunStop stop{run};

    // In the diagonal search the plan is the long part: a search costs many
    // times the removal that follows it.  A search made ahead while an attempt
    // is in flight would hold back that attempt's result until the search ends,
    // and would save no more than the short removal when the attempt fails, so
    // the next search waits for the result instead.
    const int ahead = gen.settings.diagonal_search == 1 ? 1 : run.slot_count;
    for (;;) {
        // The results that are in, in attempt order from the first not yet
        // taken in; else plan the next attempt, or make one, or wait.
        int ready = 0;
        bool plan = false;
        int own = 0;
        {
            std::unique_lock<std::mutex> lock(run.mutex);
            for (;;) {
                while (consumed + ready < planned && run.slot(consumed + ready + 1).state == kSlotDone) ++ready;
                if (ready > 0) break;
                // A thread that makes its own attempts plans ahead only for
                // free helpers: one attempt waiting is enough for itself.
                const bool own_waiting = run.makes_own_attempts && has_waiting_attempt(run);
                plan = planned < limit && planned - consumed < ahead && (!own_waiting || p.idle.load() > 0);
                if (plan) break;
                if (own_waiting) {
                    own = take_attempt(run);
                    break;
                }
                run.result_in.wait(lock);
            }
        }
        if (plan) {
            Slot& s = run.slot(planned + 1);
            plan_attempt(gen, s);
            bool waiting = false;
            {
                const std::lock_guard<std::mutex> lock(run.mutex);
                s.state = s.phase == kPhaseDecided ? kSlotDone : kSlotReady;
                waiting = s.state == kSlotReady;
                run.planned = ++planned;
            }
            if (waiting) wake_helper(p);
            continue;
        }
        if (own > 0) {
            make_own_attempt(gen, run, own);
            continue;
        }
        for (int k = 1; k <= ready; ++k) {
            const int attempt = consumed + k;
            Slot& s = run.slot(attempt);
            if (gen.solver.difficulty_level > 2 && gen.attempt_counter != nullptr) gen.attempt_counter(attempt);
            if (s.stop) std::rethrow_exception(s.stop);
            runs += s.runs;
            if (s.accepted || attempt == limit) {
                gen.load(s.record);
                if (s.accepted) gen.random.seed(s.random_state);
                gen.solver_runs = runs_at_start + runs;
                return s.accepted ? attempt : 0;
            }
        }
        const std::lock_guard<std::mutex> lock(run.mutex);
        for (int k = 1; k <= ready; ++k) run.slot(consumed + k).state = kSlotFree;
        consumed += ready;
        run.consumed = consumed;
    }
}

}  // namespace kz
