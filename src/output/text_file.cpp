/*
 * Carries one output file from creation to finish, keeping the first failure in `result` so that
 * callers can write line after line unchecked and test only what close_text_file returns.
 */
#include "output/text_file.h"

#include <cstdio>

#include "platform/cp932.h"
#include "platform/platform.h"

namespace kz {

bool open_text_file(TextFile& file, const char* dir, const char* name) {
    file.handle = platform::file_create(dir, name);
    file.result = file.handle < 0 ? FileResult::kNotWritten : FileResult::kWritten;
    return file.handle >= 0;
}

void write_line(TextFile& file, const char* utf8) {
    if (file.result != FileResult::kWritten) return;
    char bytes[1024];
    std::size_t n = 0;
    // Two bytes stay free for CR LF, so a line converting to more than 1022 bytes ends as
    // kUnconvertible.
    switch (platform::to_cp932(utf8, bytes, sizeof bytes - 2, n)) {
        case platform::Conversion::kDone: break;
        case platform::Conversion::kNoConverter: file.result = FileResult::kNoConverter; return;
        case platform::Conversion::kUnconvertible: file.result = FileResult::kUnconvertible; return;
    }
    bytes[n++] = '\r';
    bytes[n++] = '\n';
    if (platform::file_write(file.handle, bytes, n) != 0) file.result = FileResult::kNotWritten;
}

FileResult close_text_file(TextFile& file) {
    if (file.handle < 0) return FileResult::kNotWritten;
    // Finished even after a failed line, so that the descriptor is closed; the earlier failure is
    // still the one returned.
    const bool finished = platform::file_finish(file.handle) == 0;
    if (file.result == FileResult::kWritten && !finished) return FileResult::kNotWritten;
    return file.result;
}

}  // namespace kz
