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
#include "driver/parallel_attempts.h"

#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "construct/clue_removal.h"
#include "construct/solution_grid.h"
#include "driver/attempt_loop.h"
#include "driver/console_texts.h"
#include "driver/puzzle_state.h"
#include "driver/random.h"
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
    PuzzleState record;
    std::uint32_t random_state;
    int phase;
    int state;
    bool accepted;
    long long runs;             // solver runs of the plan and the worker
    std::exception_ptr stop;    // a worker's attempt that ended the process
};

struct Pool {
    std::mutex mutex;
    std::condition_variable work_ready;  // workers wait for planned attempts
    std::condition_variable result_in;   // the calling thread waits for results
    std::vector<std::thread> threads;
    std::unique_ptr<Slot[]> slots;
    int slot_count = 0;

    // Attempt numbers of the run, all guarded by the mutex.
    bool running = false;
    bool quit = false;
    int planned = 0;   // attempts 1..planned have their slots
    int claimed = 0;   // attempts 1..claimed were taken or passed over by workers
    int consumed = 0;  // attempts 1..consumed were taken in by the calling thread
    int busy = 0;      // workers inside an attempt

    Slot& slot(int attempt) { return slots[static_cast<std::size_t>((attempt - 1) % slot_count)]; }
};

// Process-wide, touched only by the thread that runs kzgen's driver.  The
// pool is never destroyed at exit: worker threads may still be waiting on it.
int configured_workers = 1;
Pool* pool = nullptr;

// The next attempt a worker may make, under the mutex.  Attempts are taken in
// order; those the plan decided, or that were taken in already, are passed.
bool claim_attempt(Pool& p, int& attempt) {
    if (!p.running) return false;
    while (p.claimed < p.planned) {
        const int next = ++p.claimed;
        Slot& s = p.slot(next);
        if (next > p.consumed && s.state == kSlotReady) {
            s.state = kSlotClaimed;
            ++p.busy;
            attempt = next;
            return true;
        }
    }
    return false;
}

// The worker's part of an attempt, on this thread's own record.
void make_attempt(Slot& s) {
    ps = s.record;
    seed_generator(s.random_state);
    const long long runs_before = solver_runs;
    s.accepted = remove_and_accept(s.phase == kPhaseThinClues);
    if (!s.accepted) ps.solve_status = 0;
    s.runs += solver_runs - runs_before;
    s.record = ps;
    s.random_state = random_state();
}

void worker_main(Pool* p) {
    platform::worker_thread_start();
    std::unique_lock<std::mutex> lock(p->mutex);
    for (;;) {
        int attempt = 0;
        while (!p->quit && !claim_attempt(*p, attempt)) p->work_ready.wait(lock);
        if (p->quit) return;
        Slot& s = p->slot(attempt);
        lock.unlock();
        try {
            make_attempt(s);
        } catch (...) {
            // A stop of the process inside the attempt (the test platform
            // throws it): handed to the calling thread, which raises it again
            // when it reaches this attempt, as the one-thread loop would.
            s.stop = std::current_exception();
        }
        lock.lock();
        s.state = kSlotDone;
        --p->busy;
        p->result_in.notify_one();
    }
}

// The calling thread's part of attempt `attempt`, in its own record: the
// grid, and without symmetry the unchecked step and its solve; then the
// generator jumps over the draws of the rest of the removal.
void plan_attempt(Slot& s) {
    const long long runs_before = solver_runs;
    s.accepted = false;
    s.stop = nullptr;
    ps.rounds_when_solved = 0;
    ps.trial_result_when_solved = 0;
    pick_seed_grid();
    shuffle_grid();
    int later_draws = 0;
    if (ps.symmetry_mode == '0') {
        if (remove_unchecked() != 0) {
            ps.solve_status = 0;
            s.phase = kPhaseDecided;
        } else {
            s.phase = kPhaseThinClues;
            later_draws = 2 * kRandomThinningTries;
        }
    } else {
        s.phase = kPhaseRemoveClues;
        later_draws = 2 * kRandomGroupTries + (ps.minimize_mode == '1' ? 2 * kRandomThinningTries : 0);
    }
    s.record = ps;
    s.random_state = random_state();
    s.runs = solver_runs - runs_before;
    skip_random(later_draws);
}

// Ends the run however make_puzzle_on_workers leaves: no further attempt is
// handed out, and attempts in flight finish into their slots unseen.
struct RunStop {
    Pool& p;
    ~RunStop() {
        const std::lock_guard<std::mutex> lock(p.mutex);
        p.running = false;
    }
};

void stop_pool() {
    if (pool == nullptr) return;
    settle_workers();
    {
        const std::lock_guard<std::mutex> lock(pool->mutex);
        pool->quit = true;
    }
    pool->work_ready.notify_all();
    for (std::thread& t : pool->threads) t.join();
    delete pool;
    pool = nullptr;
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
    if (n == configured_workers && (n == 1 || pool != nullptr)) return;
    stop_pool();
    configured_workers = n;
    if (n == 1) return;
    pool = new Pool;
    pool->slot_count = kSlotsPerWorker * n;
    pool->slots = std::make_unique<Slot[]>(static_cast<std::size_t>(pool->slot_count));
    pool->threads.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) pool->threads.emplace_back(worker_main, pool);
}

int worker_count() { return configured_workers; }

void settle_workers() {
    if (pool == nullptr) return;
    std::unique_lock<std::mutex> lock(pool->mutex);
    pool->result_in.wait(lock, [] { return pool->busy == 0; });
}

int make_puzzle_on_workers() {
    Pool& p = *pool;
    settle_workers();
    const int limit = attempt_limit(ps.puzzle_type);
    const long long runs_at_start = solver_runs;
    long long runs = 0;
    int planned = 0;
    int consumed = 0;
    {
        const std::lock_guard<std::mutex> lock(p.mutex);
        for (int i = 0; i < p.slot_count; ++i) p.slots[static_cast<std::size_t>(i)].state = kSlotFree;
        p.planned = p.claimed = p.consumed = 0;
        p.running = true;
    }
    const RunStop stop{p};

    // In the diagonal search the plan is the long part: a search costs many
    // times the removal that follows it.  A search made ahead while an attempt
    // is in flight would hold back that attempt's result until the search ends,
    // and would save no more than the short removal when the attempt fails, so
    // the next search waits for the result instead.
    const int ahead = ps.diagonal_search == 1 ? 1 : p.slot_count;
    for (;;) {
        const bool can_plan = planned < limit && planned - consumed < ahead;
        if (can_plan) {
            Slot& s = p.slot(planned + 1);
            plan_attempt(s);
            bool wake = false;
            {
                const std::lock_guard<std::mutex> lock(p.mutex);
                s.state = s.phase == kPhaseDecided ? kSlotDone : kSlotReady;
                wake = s.state == kSlotReady;
                p.planned = ++planned;
            }
            if (wake) p.work_ready.notify_one();
        }

        // The results that are in, in attempt order from the first not yet
        // taken in; wait for one only when there is nothing to plan.
        int ready = 0;
        {
            std::unique_lock<std::mutex> lock(p.mutex);
            if (!can_plan) {
                p.result_in.wait(lock, [&] { return p.slot(consumed + 1).state == kSlotDone; });
            }
            while (consumed + ready < planned && p.slot(consumed + ready + 1).state == kSlotDone) ++ready;
        }
        for (int k = 1; k <= ready; ++k) {
            const int attempt = consumed + k;
            Slot& s = p.slot(attempt);
            if (ps.difficulty_level > 2) print_attempt_counter(attempt);
            if (s.stop) std::rethrow_exception(s.stop);
            runs += s.runs;
            if (s.accepted || attempt == limit) {
                ps = s.record;
                if (s.accepted) seed_generator(s.random_state);
                solver_runs = runs_at_start + runs;
                return s.accepted ? attempt : 0;
            }
        }
        if (ready > 0) {
            const std::lock_guard<std::mutex> lock(p.mutex);
            for (int k = 1; k <= ready; ++k) p.slot(consumed + k).state = kSlotFree;
            consumed += ready;
            p.consumed = consumed;
        }
    }
}

}  // namespace kz
