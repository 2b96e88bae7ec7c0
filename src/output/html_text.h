// Text set into the UTF-8 pages that kzbatch and kzsite write.
#pragma once

#include <string>

namespace kz {

// `text` with the characters that HTML gives a meaning escaped, for an
// element's content or a quoted attribute value.
inline std::string html_escaped(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

}  // namespace kz
