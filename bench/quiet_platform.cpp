// A platform for the benchmark: the console and files are discarded and the
// clock is never waited on (the benchmark seeds the generator itself), so
// only the work of making puzzles is measured.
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

}  // namespace kz::platform
