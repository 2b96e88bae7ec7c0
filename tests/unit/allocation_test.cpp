// Making puzzles allocates nothing: every table is a fixed array in the
// per-thread record, and the workers of a parallel loop and their buffers
// exist before attempts run.  The test binary's operator new counts the
// allocations made, on any thread, while whole attempt loops run.
#include <gtest/gtest.h>

#include "generate/attempt_loop.h"
#include "commands/console_texts.h"
#include "generate/parallel_attempts.h"
#include "generate/generator.h"
#include "core/random.h"
#include "support/counting_new.h"
#include "support/fake_platform.h"
#include "support/fixtures.h"

namespace kz {
namespace {

void expect_no_allocation_while_attempts_run(int workers) {
    set_worker_count(workers);
    for (const char* sw : {"/11", "/1122", "/2133", "/12", "/13", "/16", "/26", "/31"}) {
        test::reset_state();
        fake::reset();
        start_puzzle(generator, test::parsed_switch(sw), 31337);
        test::allocations_counted = 0;
        test::counting_allocations = true;
        const int attempt = make_puzzle(generator);
        settle_workers();  // the dropped attempts still in flight count too
        test::counting_allocations = false;
        EXPECT_EQ(test::allocations_counted, 0) << sw << " allocated while making a puzzle with " << workers << " workers";
        EXPECT_GT(attempt, 0) << sw;
    }
    settle_workers();
    set_worker_count(1);
}

TEST(Allocation, NoneWhileAttemptsRun) { expect_no_allocation_while_attempts_run(1); }
TEST(Allocation, NoneWhileAttemptsRunOnWorkers) { expect_no_allocation_while_attempts_run(4); }

}  // namespace
}  // namespace kz
