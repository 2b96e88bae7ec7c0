// Built into the test program itself, this link_file is found before the
// one of the real folder layer (src/platform/posix_links.cpp), whose object
// the linker then never takes from its library.
#include "support/fake_links.h"

#include <unistd.h>

#include "platform/dirs.h"

namespace kz::fake {

Links& links() {
    static Links instance;
    return instance;
}

}  // namespace kz::fake

namespace kz::platform {

bool link_file(const char* from, const char* to) {
    kz::fake::links().tried.emplace_back(from);
    return !kz::fake::links().fail && link(from, to) == 0;
}

}  // namespace kz::platform
