// Hard links on POSIX systems.  Kept apart from the other folder functions
// so that a test program can link a version of its own that fails on cue.
#include <unistd.h>

#include "platform/dirs.h"

namespace kz::platform {

bool link_file(const char* from, const char* to) { return link(from, to) == 0; }

}  // namespace kz::platform
