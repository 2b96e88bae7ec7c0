// Appending text to a fixed buffer, for kzgrade's messages and output lines.
#pragma once

#include <cstdint>

namespace kz {

// Appends text to a fixed buffer, dropping what does not fit; the buffer
// always stays NUL-terminated.
struct TextOut {
    char* out;
    int capacity;
    int length = 0;

    TextOut(char* buffer, int size) : out(buffer), capacity(size) {
        if (capacity > 0) out[0] = '\0';
    }
    void add_char(char ch) {
        if (length + 1 >= capacity) return;
        out[length++] = ch;
        out[length] = '\0';
    }
    void add(const char* text) {
        for (const char* p = text; *p != '\0'; ++p) add_char(*p);
    }
    void add_bytes(const char* text, int count) {
        for (int k = 0; k < count; ++k) add_char(text[k]);
    }
    void add_int(std::int64_t value) {
        // Digits of the magnitude, taken as unsigned so that no value overflows.
        std::uint64_t magnitude = static_cast<std::uint64_t>(value);
        if (value < 0) {
            add_char('-');
            magnitude = 0 - magnitude;
        }
        char digits[24];
        int n = 0;
        do {
            digits[n++] = static_cast<char>('0' + magnitude % 10);
            magnitude /= 10;
        } while (magnitude > 0);
        while (n > 0) add_char(digits[--n]);
    }
    void add_cell(int r, int c) {
        add_char('r');
        add_int(r);
        add_char('c');
        add_int(c);
    }
};

}  // namespace kz
