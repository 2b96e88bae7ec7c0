// Standard error of a long run: a progress line that is rewritten in place,
// and messages, which take whole lines of their own.  Threads take turns.
#pragma once

#include <cstring>
#include <mutex>
#include <string>

#include "platform/platform.h"

namespace kz::batch {

class ProgressLine {
public:
    // Replaces the progress line with `text` (which starts with a carriage
    // return).
    void show(const char* text) {
        const std::lock_guard<std::mutex> hold(lock_);
        platform::error_write(text, std::strlen(text));
        shown_ = true;
    }

    // Clears the progress line, if one is shown.
    void clear() {
        const std::lock_guard<std::mutex> hold(lock_);
        if (shown_) platform::error_write("\r\033[K", 4);
        shown_ = false;
    }

    // Writes `line` (ending in a line feed) in place of the progress line.
    void say(const std::string& line) {
        const std::lock_guard<std::mutex> hold(lock_);
        const std::string text = (shown_ ? "\r\033[K" : "") + line;
        shown_ = false;
        platform::error_write(text.data(), text.size());
    }

private:
    std::mutex lock_;
    bool shown_ = false;
};

}  // namespace kz::batch
