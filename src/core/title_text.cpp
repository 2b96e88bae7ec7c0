/*
 * Checks that a title is clean UTF-8 text and words the complaint when it is not. The check and
 * the quoted display walk the bytes through the same decoder, moving on by the length it returns,
 * where length 0 marks bytes that form no character. The check stops at the first fault, while the
 * display goes on to the end and escapes what cannot be shown.
 */
#include "core/title_text.h"

#include <cstdio>

namespace kz {

namespace {

// The code point starting at text[at] and its length in bytes; length 0
// when the bytes there are no UTF-8 form of a character (a stray or
// missing continuation byte, an overlong form, a surrogate, past U+10FFFF).
struct Decoded {
    char32_t code = 0;
    std::size_t length = 0;
};

Decoded decode(const std::string& text, std::size_t at) {
    // Read as unsigned, since a signed char of 0x80 or more would be negative and pass for ASCII
    // below.
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[at + k]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return {lead, 1};
    std::size_t length = 0;
    char32_t code = 0, least = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, code = lead & 0x1F, least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, code = lead & 0x0F, least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, code = lead & 0x07, least = 0x10000;
    } else {
        return {};
    }
    // Must come before the loop, which reads the continuation bytes without a bounds check of its
    // own.
    if (at + length > text.size()) return {};
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(k) & 0xC0) != 0x80) return {};
        // Each continuation byte adds six bits: E3 81 82 goes 0x3, 0xC1, 0x3042.
        code = (code << 6) | (byte(k) & 0x3F);
    }
    // `least` catches overlong forms the lead byte lets through: E0 80 80 gives 0, below 0x800.
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return {};
    return {code, length};
}

bool control(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

// The mask ignores the plane and the lowest bit, so U+FFFE and U+1FFFF both match.
bool noncharacter(char32_t c) { return (c >= 0xFDD0 && c <= 0xFDEF) || (c & 0xFFFE) == 0xFFFE; }

std::string code_text(char32_t c) {
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(c));
    return text;
}

}  // namespace

std::string title_fault(const std::string& title) {
    if (title.empty()) return "is empty";
    for (std::size_t at = 0; at < title.size();) {
        const Decoded d = decode(title, at);
        if (d.length == 0) return "is not UTF-8 text";
        if (control(d.code)) return "holds the control character " + code_text(d.code);
        if (noncharacter(d.code)) return "holds the noncharacter " + code_text(d.code);
        at += d.length;
    }
    return "";
}

std::string shown_title(const std::string& title) {
    std::string out = "\"";
    for (std::size_t at = 0; at < title.size();) {
        const Decoded d = decode(title, at);
        char escape[16];
        if (d.length == 0) {
            std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned>(static_cast<unsigned char>(title[at])));
            out += escape;
            // One byte only, so a valid character right after a bad byte is still shown as itself.
            ++at;
            continue;
        }
        // The backslash is escaped too, so a typed \n differs from a line feed.
        if (d.code == '"' || d.code == '\\') {
            out += '\\';
            out += static_cast<char>(d.code);
        } else if (d.code == '\n') {
            out += "\\n";
        } else if (d.code == '\r') {
            out += "\\r";
        } else if (d.code == '\t') {
            out += "\\t";
        } else if (control(d.code) || noncharacter(d.code)) {
            std::snprintf(escape, sizeof escape, "\\u{%04X}", static_cast<unsigned>(d.code));
            out += escape;
        } else {
            out.append(title, at, d.length);
        }
        at += d.length;
    }
    return out + "\"";
}

std::string title_error(const std::string& what, const std::string& title) {
    const std::string fault = title_fault(title);
    return fault.empty() ? "" : what + " " + shown_title(title) + " " + fault;
}

}  // namespace kz
