/*
 * Runs the program once through the scripted platform and checks the status and the size of
 * kz.txt.
 */
#include <gtest/gtest.h>

#include "driver/puzzle_state.h"
#include "support/fake_platform.h"
#include "support/fixtures.h"

namespace kz {
TEST(Smoke, EasyRun) {
    fake::reset();
    fake::set_clock(13, 45, 5);
    auto r = test::run_program({"/11"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(fake::platform().files["kz.txt"].size(), 760u);
}
}  // namespace kz
