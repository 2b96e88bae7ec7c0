// Making puzzles allocates nothing: every table is a fixed array in the one
// static record.  The test binary's operator new counts the allocations made
// while whole attempt loops run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "driver/attempt_loop.h"
#include "driver/console_texts.h"
#include "driver/puzzle_state.h"
#include "driver/random.h"
#include "support/fake_platform.h"
#include "support/fixtures.h"

namespace {
bool counting = false;
long allocations = 0;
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

TEST(Allocation, NoneWhileAttemptsRun) {
    for (const char* sw : {"/11", "/1122", "/2133", "/12", "/13", "/16", "/26", "/31"}) {
        test::reset_state();
        fake::reset();
        const char* argv[] = {"kzgen", sw, nullptr};
        start_run(31337, 2, argv);
        allocations = 0;
        counting = true;
        const int attempt = make_puzzle();
        counting = false;
        EXPECT_EQ(allocations, 0) << sw << " allocated while making a puzzle";
        EXPECT_GE(attempt, 0);
    }
}

}  // namespace
}  // namespace kz
