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
// The attempts in flight live in slots, a few per worker, so the planner
// runs ahead of the slowest attempt in flight.  Every slot holds a whole
// record: the start on the way to the worker, the end on the way back.  A
// run keeps its slots in attempt order from the first not yet taken in, and
// those it no longer needs on a list of its own for the next attempts.
// For kzgen's workers, slots and threads are made by set_worker_count; a run
// only reuses them.  Threads that share their attempts share one budget of
// slots, a few per thread, so that their memory grows with their number and
// not with its square: a run makes a slot only within that budget, or when
// it has none in flight, so every run can always go on.
//
// Threads may also share their attempts with no workers of their own
// (kzbatch's seconds): each such thread plans its own runs into its own slots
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
#include "core/thread_start.h"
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
    std::exception_ptr thrown;  // what the attempt threw, for the run's thread
    Slot* next = nullptr;       // the next attempt's slot, or the next free one
};

// The attempts of one thread's runs.  The counters, slot states and
// `next_claim` are guarded by the run's mutex; the list of slots from
// `first` to `last` and the free list change only on the run's own thread,
// under the mutex.
struct Run {
    std::mutex mutex;
    std::condition_variable result_in;  // the run's thread waits for results
    std::vector<std::unique_ptr<Slot>> owned;  // every slot the run has made
    Slot* first = nullptr;       // attempt consumed + 1
    Slot* last = nullptr;        // attempt planned
    Slot* next_claim = nullptr;  // attempt claimed + 1, while claimed < planned
    Slot* free = nullptr;        // slots not in use
    int ahead = 0;               // attempts planned and not yet taken in, at most
    bool makes_own_attempts = false;  // the run's thread makes attempts as well as planning them
    AttemptRecord planner{};            // the planning record while the run's thread makes an attempt

    bool running = false;
    long long started = 0;  // when the run started, among all runs of the pool
    int planned = 0;        // attempts 1..planned have their slots
    int claimed = 0;        // attempts 1..claimed were taken or passed over
    int consumed = 0;       // attempts 1..consumed were taken in by the run's thread
    int busy = 0;           // attempts of this run being made
};

struct Pool {
    std::mutex mutex;                    // guards `runs`, `quit` and `owners`
    std::condition_variable work_ready;  // helpers wait for planned attempts
    std::vector<std::thread> threads;
    std::vector<Run*> runs;  // one per thread that makes its runs here
    std::atomic<int> idle{0};  // helpers looking for an attempt or waiting for one
    std::atomic<long long> runs_started{0};
    std::atomic<int> slots_made{0};  // by all the runs
    int slot_budget = 0;             // slots the runs may make beyond one in flight each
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
    while (r.next_claim != nullptr) {
        if (r.next_claim->state == kSlotReady) return true;
        ++r.claimed;
        r.next_claim = r.next_claim->next;
    }
    return false;
}

// Takes the next waiting attempt of `r`, under the run's mutex.
Slot* take_attempt(Run& r) {
    Slot* s = r.next_claim;
    ++r.claimed;
    r.next_claim = s->next;
    s->state = kSlotClaimed;
    ++r.busy;
    return s;
}

// The next attempt a helper makes, under the pool's mutex.  Of the runs with
// an attempt waiting, it serves the one with the fewest attempts in flight,
// and of those the one that started first: the workers spread evenly over
// the runs still going.
bool claim_attempt(Pool& p, Run*& run, Slot*& slot) {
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
            slot = take_attempt(*best);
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
    if (!s.accepted) gen.solver.solve_status = SolveStatus::kStuck;
    s.runs += gen.solver_runs - runs_before;
    s.record = gen.record();
    s.random_state = gen.random.state;
}

// Makes the attempt of slot `s` of `run` and hands its result in.
void make_and_hand_in(Generator& gen, Run& run, Slot& s) {
    try {
        make_attempt(gen, s);
    } catch (...) {
        // Handed to the run's thread, which throws it again when it reaches
        // this attempt, as the one-thread loop would have thrown it there.
        s.thrown = std::current_exception();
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
        Slot* slot = nullptr;
        // Counted before the runs are looked at: a run's thread that plans
        // an attempt afterwards sees the count and wakes a helper.
        ++p.idle;
        while (!over() && !claim_attempt(p, run, slot)) p.work_ready.wait(lock);
        --p.idle;
        if (run == nullptr) return;
        lock.unlock();
        make_and_hand_in(gen, *run, *slot);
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
    s.thrown = nullptr;
    gen.solver.rounds_when_solved = 0;
    gen.solver.trial_result_when_solved = TrialResult::kUndecided;
    int later_draws = 0;
    if (pick_seed_grid(gen) != Stop::kNone || shuffle_grid(gen, gen.solver.puzzle_type) != Stop::kNone) {
        gen.solver.solve_status = SolveStatus::kStuck;
        s.phase = kPhaseDecided;
    } else if (gen.settings.symmetry_mode == Symmetry::kNone) {
        if (remove_unchecked(gen) != 0) {
            gen.solver.solve_status = SolveStatus::kStuck;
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
void make_own_attempt(Generator& gen, Run& run, Slot& s) {
    run.planner = gen.record();
    const std::uint32_t planner_random = gen.random.state;
    make_and_hand_in(gen, run, s);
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

// Makes a slot for `run` and puts it on its free list.
void add_slot(Pool& p, Run& run) {
    run.owned.push_back(std::make_unique<Slot>());
    Slot* s = run.owned.back().get();
    s->next = run.free;
    run.free = s;
    ++p.slots_made;
}

// A free slot of the calling thread's run for the next attempt, made if need
// be; nullptr when the run must wait for one of its slots to come free.  On
// the run's own thread, under its mutex.
Slot* free_slot(Pool& p, Run& run, bool none_in_flight) {
    if (run.free == nullptr && (none_in_flight || p.slots_made.load() < p.slot_budget)) {
        add_slot(p, run);
    }
    return run.free;
}

// Gives the calling thread a run of its own with the pool.  A run of kzgen's
// workers has its slots from the start, so that none is made while attempts
// run; a sharing thread's run starts with one and makes more within the
// budget.
void open_own_run(bool makes_own_attempts) {
    Run* run = new Run;
    run->ahead = kSlotsPerWorker * configured_workers;
    const int slots = makes_own_attempts ? 1 : run->ahead;
    run->owned.reserve(static_cast<std::size_t>(slots));
    for (int i = 0; i < slots; ++i) add_slot(*pool, *run);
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
    pool->slots_made -= static_cast<int>(own_run->owned.size());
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
    pool->slot_budget = kSlotsPerWorker * n;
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
    // Where the system lets fewer threads start (a process limit), the
    // workers that started make the attempts, and without any the calling
    // thread does: the results are the same.
    Pool* const started = pool;
    start_threads(pool->threads, n, [started] { worker_main(started); });
    if (pool->threads.empty()) {
        stop_pool();
        configured_workers = 1;
        return;
    }
    configured_workers = static_cast<int>(pool->threads.size());
    pool->slot_budget = kSlotsPerWorker * configured_workers;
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

void withdraw_sharing_threads(int threads) {
    if (pool == nullptr) return;
    {
        const std::lock_guard<std::mutex> lock(pool->mutex);
        pool->owners -= threads;
    }
    pool->work_ready.notify_all();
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
        // The slots the previous run left (attempts after the accepted one)
        // are free again.
        const std::lock_guard<std::mutex> lock(run.mutex);
        while (run.first != nullptr) {
            Slot* s = run.first;
            run.first = s->next;
            s->state = kSlotFree;
            s->next = run.free;
            run.free = s;
        }
        run.last = run.next_claim = nullptr;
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
    const int ahead = gen.settings.diagonal_search == 1 ? 1 : run.ahead;
    bool plan_stopped = false;
    for (;;) {
        // The results that are in, in attempt order from the first not yet
        // taken in; else plan the next attempt, or make one, or wait.
        int ready = 0;
        Slot* plan = nullptr;
        Slot* own = nullptr;
        {
            std::unique_lock<std::mutex> lock(run.mutex);
            for (;;) {
                for (Slot* s = run.first; s != nullptr && s->state == kSlotDone; s = s->next) ++ready;
                if (ready > 0) break;
                // A thread that makes its own attempts plans ahead only for
                // free helpers: one attempt waiting is enough for itself.
                const bool own_waiting = run.makes_own_attempts && has_waiting_attempt(run);
                if (planned < limit && planned - consumed < ahead && !plan_stopped &&
                    (!own_waiting || p.idle.load() > 0)) {
                    plan = free_slot(p, run, planned == consumed);
                }
                if (plan != nullptr) {
                    run.free = plan->next;
                    break;
                }
                if (own_waiting) {
                    own = take_attempt(run);
                    break;
                }
                run.result_in.wait(lock);
            }
        }
        if (plan != nullptr) {
            Slot& s = *plan;
            plan_attempt(gen, s);
            // An attempt that stopped ends the run when it is taken in: none
            // after it is planned.
            plan_stopped = s.record.solver.stop != Stop::kNone;
            bool waiting = false;
            {
                const std::lock_guard<std::mutex> lock(run.mutex);
                s.state = s.phase == kPhaseDecided ? kSlotDone : kSlotReady;
                s.next = nullptr;
                if (run.last != nullptr) {
                    run.last->next = &s;
                } else {
                    run.first = &s;
                }
                run.last = &s;
                if (run.next_claim == nullptr) run.next_claim = &s;
                waiting = s.state == kSlotReady;
                run.planned = ++planned;
            }
            if (waiting) wake_helper(p);
            continue;
        }
        if (own != nullptr) {
            make_own_attempt(gen, run, *own);
            continue;
        }
        // Only this thread changes the list, so it is read here unlocked.
        Slot* in = run.first;
        for (int k = 1; k <= ready; ++k, in = in->next) {
            const int attempt = consumed + k;
            Slot& s = *in;
            // The one-thread loop shows the counter once the grid is made, so
            // not for an attempt whose grid stopped.
            const Stop stop = s.record.solver.stop;
            const bool grid_made = stop != Stop::kKeyPressed && stop != Stop::kBrokenGrid;
            if (grid_made && gen.solver.difficulty_level > 2 && gen.hooks.attempt_counter != nullptr) {
                gen.hooks.attempt_counter(attempt);
            }
            if (s.thrown) std::rethrow_exception(s.thrown);
            runs += s.runs;
            if (stop != Stop::kNone) {
                gen.load(s.record);
                gen.solver.solve_status = SolveStatus::kStuck;
                gen.solver_runs = runs_at_start + runs;
                return 0;
            }
            if (s.accepted || attempt == limit) {
                gen.load(s.record);
                if (s.accepted) gen.random.seed(s.random_state);
                gen.solver_runs = runs_at_start + runs;
                return s.accepted ? attempt : 0;
            }
        }
        const std::lock_guard<std::mutex> lock(run.mutex);
        for (int k = 1; k <= ready; ++k) {
            Slot* s = run.first;
            run.first = s->next;
            s->state = kSlotFree;
            s->next = run.free;
            run.free = s;
        }
        if (run.first == nullptr) run.last = nullptr;
        consumed += ready;
        run.consumed = consumed;
        // Attempts the plan decided are taken in without being claimed.
        if (run.claimed < consumed) {
            run.claimed = consumed;
            run.next_claim = run.first;
        }
    }
}

}  // namespace kz
