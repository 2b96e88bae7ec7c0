// The one conversion of the program's texts into code page 932 bytes.
//
// Texts are kept in the source as readable UTF-8 and converted only here, at
// the boundary where they leave for the console or a file.
#pragma once

#include <cstddef>

namespace kz::platform {

// Converts the NUL-terminated UTF-8 text into CP932 (Shift_JIS) bytes in
// out[0..capacity) and returns the number of bytes written.  A text that does
// not fit, or holds a character CP932 lacks, stops the run: every text is the
// program's own, so that is a fault of the program.
std::size_t to_cp932(const char* utf8, char* out, std::size_t capacity);

}  // namespace kz::platform
