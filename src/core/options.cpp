// The messages and usage lines of the command-line reader (core/options.h).
#include "core/options.h"

#include <algorithm>

#include "core/version.h"

namespace kz {

std::string usage_hint(std::string_view command) {
    // The leading space lets a message append this straight after its last word.
    return " (" + std::string(command) + " --help shows the usage)";
}

std::string unknown_option_message(std::string_view command, std::string_view word) {
    return "unknown option '" + std::string(word) + "'" + usage_hint(command);
}

std::string missing_value_message(std::string_view command, std::string_view name) {
    return "option '" + std::string(name) + "' needs a value" + usage_hint(command);
}

std::string unwanted_value_message(std::string_view command, std::string_view name) {
    return "option '" + std::string(name) + "' takes no value" + usage_hint(command);
}

std::string version_line(std::string_view command) {
    return std::string(command) + " " + std::string(kVersion) + "\n";
}

std::string usage_lines(const char* name, const char* value, const char* help, int column) {
    std::string shown = name;
    if (value != nullptr) shown += std::string(" ") + value;
    // The padded width is at least one more than the text, so a space stands before the help even
    // when the name overruns the column: with column 10, "--count N" (9 characters) gets one
    // space, while "--directory D" (13) grows to 14 and pushes its first help line right.
    shown.resize(std::max(shown.size() + 1, static_cast<std::size_t>(column)), ' ');
    // Two more than the column, to match the two spaces that `text` starts with.
    const std::string indent(2 + static_cast<std::size_t>(column), ' ');
    std::string text = "  " + shown;
    for (const char* p = help; *p != '\0'; ++p) {
        text += *p;
        if (*p == '\n') text += indent;
    }
    return text + "\n";
}

}  // namespace kz
