// The set writer writes into the directory it is given.
#include <gtest/gtest.h>

#include <string>

#include "generate/generator.h"
#include "output/puzzle_files.h"
#include "support/fake_platform.h"
#include "solver/solution_path.h"
#include "support/fixtures.h"

namespace kz {
namespace {

// The kz.txt seeded at the top level must survive, so the expected four files are that one plus
// the three written under sets/0001. One commit shows the three went in together.
TEST(PuzzleFiles, GoIntoTheGivenDirectoryTogether) {
    test::reset_state();
    fake::reset();
    test::load_grid("530070000600195000098000060800060003400803001700020006060000280000419005000080079");
    solver.puzzle_type = PuzzleType::kOrdinaryEasy;
    auto& fs = fake::platform();
    fs.files["kz.txt"] = "the current directory's own";
    ASSERT_EQ(write_puzzle_files(publish(solver), "sets/0001"), FileResult::kWritten);
    EXPECT_EQ(fs.commits, 1);
    EXPECT_EQ(fs.files.size(), 4u);
    EXPECT_EQ(fs.files["kz.txt"], "the current directory's own");
    EXPECT_EQ(fs.files["sets/0001/kz.txt"].size(), 760u);
    // Searching backwards from position 0 can only match at the front, so a result of 0 means the
    // page begins with these bytes.
    EXPECT_EQ(fs.files["sets/0001/kz.htm"].rfind("<html>\r\n", 0), 0u);
    EXPECT_EQ(fs.files["sets/0001/kz_k.htm"].rfind("<html>\r\n", 0), 0u);
}

}  // namespace
}  // namespace kz
