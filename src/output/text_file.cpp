#include "output/text_file.h"

#include <cstdio>

#include "platform/cp932.h"
#include "platform/platform.h"

namespace kz {

namespace {
thread_local const char* output_directory = nullptr;
}

void set_output_directory(const char* dir) { output_directory = dir; }

bool open_text_file(TextFile& file, const char* name) {
    char path[4096];
    if (output_directory != nullptr) {
        const int n = std::snprintf(path, sizeof path, "%s/%s", output_directory, name);
        name = n > 0 && n < static_cast<int>(sizeof path) ? path : nullptr;
    }
    file.handle = name != nullptr ? platform::file_create(name) : -1;
    file.failed = false;
    return file.handle >= 0;
}

void write_line(TextFile& file, const char* utf8) {
    char bytes[1024];
    std::size_t n = platform::to_cp932(utf8, bytes, sizeof bytes - 2);
    bytes[n++] = '\r';
    bytes[n++] = '\n';
    if (platform::file_write(file.handle, bytes, n) != 0) file.failed = true;
}

bool close_text_file(TextFile& file) {
    if (file.failed) {
        platform::file_discard(file.handle);
        return false;
    }
    return platform::file_commit(file.handle) == 0;
}

}  // namespace kz
