// Hard links in the unit tests: real ones (the batch tests use real fixture
// directories), unless a test makes them fail as a file system without
// links, or with a file at its link limit, would.
#pragma once

#include <string>
#include <vector>

namespace kz::fake {

struct Links {
    bool fail = false;                 // every link_file fails
    std::vector<std::string> tried;    // the `from` of every call
};

// The one instance; a test sets it up and puts it back with `links() = {}`.
Links& links();

}  // namespace kz::fake
