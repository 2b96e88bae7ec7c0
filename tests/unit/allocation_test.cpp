// Making puzzles allocates nothing: every table is a fixed array in the
// per-thread record, and the workers of a parallel loop and their buffers
// exist before attempts run.  The test binary's operator new counts the
// allocations made, on any thread, while whole attempt loops run.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "driver/attempt_loop.h"
#include "driver/console_texts.h"
#include "driver/parallel_attempts.h"
#include "driver/puzzle_state.h"
#include "driver/random.h"
#include "support/fake_platform.h"
#include "support/fixtures.h"

namespace {
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};
}  // namespace

void* operator new(std::size_t size) {
    if (counting) ++allocations;
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace kz {
namespace {

void expect_no_allocation_while_attempts_run(int workers) {
    set_worker_count(workers);
    for (const char* sw : {"/11", "/1122", "/2133", "/12", "/13", "/16", "/26", "/31"}) {
        test::reset_state();
        fake::reset();
        const char* argv[] = {"kzgen", sw, nullptr};
        start_run(31337, 2, argv);
        allocations = 0;
        counting = true;
        const int attempt = make_puzzle();
        settle_workers();  // the dropped attempts still in flight count too
        counting = false;
        EXPECT_EQ(allocations, 0) << sw << " allocated while making a puzzle with " << workers << " workers";
        EXPECT_GT(attempt, 0) << sw;
    }
    settle_workers();
    set_worker_count(1);
}

TEST(Allocation, NoneWhileAttemptsRun) { expect_no_allocation_while_attempts_run(1); }
TEST(Allocation, NoneWhileAttemptsRunOnWorkers) { expect_no_allocation_while_attempts_run(4); }

}  // namespace
}  // namespace kz
