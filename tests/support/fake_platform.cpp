/*
 * Every platform call here reads or changes one shared FakePlatform, so a test sets its fields
 * beforehand and checks its counters and captured bytes afterwards. Output files pass through a
 * pending set: created, written and finished one by one, then copied into the finished files
 * together or not at all. State carries over from one test to the next until reset() is called.
 */
#include "support/fake_platform.h"

#include <cstdio>

#include "platform/platform.h"

namespace kz::fake {

namespace {
FakePlatform instance;
}

FakePlatform& platform() { return instance; }
void reset() { instance = FakePlatform{}; }
void set_clock(int hours, int minutes, int seconds) {
    instance.clock_seconds = hours * 3600 + minutes * 60 + seconds;
    instance.readings = 0;
}

}  // namespace kz::fake

namespace kz::platform {

using kz::fake::instance;

void startup() {}

bool console_utf8() { return instance.console_utf8; }

void console_write(const char* bytes, std::size_t length) { instance.console.append(bytes, length); }

int console_read_char() {
    ++instance.read_calls;
    if (instance.input_read >= instance.input.size()) return -1;
    // The cast keeps byte 0xFF at 255, distinct from the -1 that means the input is used up.
    return static_cast<unsigned char>(instance.input[instance.input_read++]);
}

void key_watch_begin() {
    ++instance.watch_begins;
    instance.watching = true;
}

bool key_waiting() {
    ++instance.key_checks;
    // With key_after_checks at 3, two checks answer false and the third and later ones true;
    // starting a new watch does not restart the count.
    return instance.key_after_checks > 0 && instance.key_checks >= instance.key_after_checks;
}

void key_watch_end() { instance.watching = false; }

void key_watch_abort() {
    ++instance.watch_aborts;
    instance.watching = false;
}

void sleep_milliseconds(int) { ++instance.sleeps; }

void time_of_day(char text[9]) {
    // The tick comes before the text is made: at one reading per second, a clock set to 23:59:59
    // first reads 00:00:00.
    if (++instance.readings >= instance.readings_per_second) {
        instance.readings = 0;
        instance.clock_seconds = (instance.clock_seconds + 1) % 86400;
    }
    const int s = instance.clock_seconds % 86400;
    const unsigned h = static_cast<unsigned>(s / 3600) % 24u, m = static_cast<unsigned>(s / 60 % 60), sec = static_cast<unsigned>(s % 60);
    std::snprintf(text, 9, "%02u:%02u:%02u", h, m, sec);
}

int file_create(const char* dir, const char* name) {
    const std::string path = std::string(dir) == "." ? std::string(name) : std::string(dir) + "/" + name;
    if (instance.unwritable[path]) return -1;
    instance.pending.push_back({path, "", false});
    // The handle is an index into the pending set, so it holds only until a commit or discard
    // empties the set.
    return static_cast<int>(instance.pending.size()) - 1;
}

int file_write(int handle, const char* bytes, std::size_t length) {
    if (handle < 0 || handle >= static_cast<int>(instance.pending.size())) return 1;
    auto& f = instance.pending[static_cast<std::size_t>(handle)];
    if (f.finished || instance.full[f.path]) return 1;
    f.bytes.append(bytes, length);
    return 0;
}

int file_finish(int handle) {
    if (handle < 0 || handle >= static_cast<int>(instance.pending.size())) return 1;
    auto& f = instance.pending[static_cast<std::size_t>(handle)];
    f.finished = !instance.full[f.path];
    return f.finished ? 0 : 1;
}

int file_set_commit() {
    // An empty set, or a single unfinished file, fails the whole commit.
    bool complete = !instance.pending.empty() && !instance.commit_fails;
    for (const auto& f : instance.pending) complete = complete && f.finished;
    if (complete) {
        for (const auto& f : instance.pending) instance.files[f.path] = f.bytes;
        ++instance.commits;
    }
    // Cleared on failure too, so a retry must create its files again.
    instance.pending.clear();
    return complete ? 0 : 1;
}

void file_set_discard() { instance.pending.clear(); }

[[noreturn]] void exit_process(int status) {
    instance.watching = false;
    throw kz::fake::ProcessExit{status};
}

void error_write(const char* bytes, std::size_t length) { instance.errors.append(bytes, length); }

const char* environment(const char* name) {
    const auto it = instance.environment.find(name);
    return it == instance.environment.end() ? nullptr : it->second.c_str();
}

int processor_count() { return instance.processors; }

void worker_thread_start() {}

}  // namespace kz::platform
