// CP932 conversion through the C library's iconv.  The converter is opened once,
// before the first puzzle is made, and reused; converting allocates nothing.
// A converter carries state, so threads that print take turns with it.
#include "platform/cp932.h"
#include "platform/platform.h"

#include <iconv.h>

#include <cstdio>
#include <cstring>
#include <mutex>

namespace kz::platform {

namespace {

// Ends the run as every other stop does: the files of a set being written
// are removed and the terminal is restored.
[[noreturn]] void conversion_failed(const char* what) {
    char line[128];
    const int n = std::snprintf(line, sizeof line, "kzgen: %s\n", what);
    error_write(line, static_cast<std::size_t>(n));
    exit_process(1);
}

iconv_t converter() {
    static iconv_t handle = [] {
        iconv_t h = iconv_open("CP932", "UTF-8");
        if (h == reinterpret_cast<iconv_t>(-1)) conversion_failed("no UTF-8 to CP932 converter in this C library");
        return h;
    }();
    return handle;
}

}  // namespace

std::size_t to_cp932(const char* utf8, char* out, std::size_t capacity) {
    static std::mutex turn;
    const std::lock_guard<std::mutex> hold(turn);
    iconv_t cd = converter();
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char* in = const_cast<char*>(utf8);
    std::size_t in_left = std::strlen(utf8);
    char* dst = out;
    std::size_t out_left = capacity;
    if (iconv(cd, &in, &in_left, &dst, &out_left) == static_cast<std::size_t>(-1)) {
        conversion_failed("text cannot be written as CP932");
    }
    return capacity - out_left;
}

}  // namespace kz::platform
