// The one conversion of the program's texts into code page 932 bytes.
//
// Texts are kept in the source as readable UTF-8 and converted only here, at
// the boundary where they leave for the console or a file.
#pragma once

#include <cstddef>

namespace kz::platform {

enum class Conversion {
    kDone,
    kNoConverter,    // the C library has no UTF-8 to CP932 converter
    kUnconvertible,  // a character CP932 lacks, or a text longer than the room for it
};

// Converts the NUL-terminated UTF-8 text into CP932 (Shift_JIS) bytes in
// out[0..capacity) and sets `length` to the number of bytes written.  Every
// text is the program's own, so a text that cannot be converted is a fault
// of the program or of the C library; the caller reports it.
Conversion to_cp932(const char* utf8, char* out, std::size_t capacity, std::size_t& length);

// What a command says of a conversion that failed.
const char* conversion_text(Conversion failure);

}  // namespace kz::platform
