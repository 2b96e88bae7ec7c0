// CP932 conversion through the C library's iconv.  The converter is opened
// once, when it is first needed, and reused; converting allocates nothing.
// A converter carries state, so threads that print take turns with it.
#include "platform/cp932.h"

#include <iconv.h>

#include <cstring>
#include <mutex>

namespace kz::platform {

namespace {

// The converter, opened when it is first needed, or (iconv_t)-1 where the C
// library has none.
iconv_t converter() {
    static const iconv_t handle = iconv_open("CP932", "UTF-8");
    return handle;
}

}  // namespace

Conversion to_cp932(const char* utf8, char* out, std::size_t capacity, std::size_t& length) {
    length = 0;
    static std::mutex turn;
    const std::lock_guard<std::mutex> hold(turn);
    iconv_t cd = converter();
    if (cd == reinterpret_cast<iconv_t>(-1)) return Conversion::kNoConverter;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char* in = const_cast<char*>(utf8);
    std::size_t in_left = std::strlen(utf8);
    char* dst = out;
    std::size_t out_left = capacity;
    if (iconv(cd, &in, &in_left, &dst, &out_left) == static_cast<std::size_t>(-1)) return Conversion::kUnconvertible;
    length = capacity - out_left;
    return Conversion::kDone;
}

const char* conversion_text(Conversion failure) {
    switch (failure) {
        case Conversion::kNoConverter: return "no UTF-8 to CP932 converter in this C library";
        case Conversion::kUnconvertible: return "text cannot be written as CP932";
        case Conversion::kDone: break;
    }
    return "text converted";
}

}  // namespace kz::platform
