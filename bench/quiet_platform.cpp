// A platform for the benchmark: the console and files are discarded and the
// clock is never waited on (the benchmark seeds the generator itself), so
// only the work of making puzzles is measured.  The environment and the
// processor count are the real ones, so the benchmark chooses its workers
// as kzgen does.
#include <sched.h>

#include <cstdio>
#include <cstdlib>

#include "platform/platform.h"

namespace kz::platform {

void startup() {}
bool console_utf8() { return false; }
void console_write(const char*, std::size_t) {}
int console_read_char() { return -1; }
void key_watch_begin() {}
bool key_waiting() { return false; }
void key_watch_end() {}
void key_watch_abort() {}
void sleep_milliseconds(int) {}
void time_of_day(char text[9]) {
    const char fixed[9] = "12:00:00";
    for (int i = 0; i < 9; ++i) text[i] = fixed[i];
}
int file_create(const char*, const char*) { return 0; }
int file_write(int, const char*, std::size_t) { return 0; }
int file_finish(int) { return 0; }
int file_set_commit() { return 0; }
void file_set_discard() {}
[[noreturn]] void exit_process(int status) { std::exit(status); }
void error_write(const char* bytes, std::size_t length) { std::fwrite(bytes, 1, length, stderr); }
const char* environment(const char* name) { return std::getenv(name); }
int processor_count() {
    cpu_set_t set;
    CPU_ZERO(&set);
    const int n = sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : 1;
    return n < 1 ? 1 : n;
}
void worker_thread_start() {}

}  // namespace kz::platform
