#include "output/text_file.h"

#include <cstdio>

#include "platform/cp932.h"
#include "platform/platform.h"

namespace kz {

bool open_text_file(TextFile& file, const char* dir, const char* name) {
    file.handle = platform::file_create(dir, name);
    file.failed = file.handle < 0;
    return !file.failed;
}

void write_line(TextFile& file, const char* utf8) {
    if (file.failed) return;
    char bytes[1024];
    std::size_t n = platform::to_cp932(utf8, bytes, sizeof bytes - 2);
    bytes[n++] = '\r';
    bytes[n++] = '\n';
    if (platform::file_write(file.handle, bytes, n) != 0) file.failed = true;
}

bool close_text_file(TextFile& file) {
    if (file.handle < 0) return false;
    const bool finished = platform::file_finish(file.handle) == 0;
    return finished && !file.failed;
}

}  // namespace kz
