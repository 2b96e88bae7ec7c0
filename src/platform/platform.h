// The one layer that touches the operating system.
//
// Everything the program needs from outside itself goes through these few
// functions: bytes to the console, one typed character, the waiting-key test
// of the diagonal search, the time of day, files in the current directory and
// the end of the process.  The real program links the POSIX implementation;
// the tests link a fake one that scripts the clock, the console and the
// keyboard and keeps files in memory.
#pragma once

#include <cstddef>

namespace kz::platform {

// Makes the process safe to run: standard descriptors open, a broken pipe on
// the console not fatal, the terminal restored however the process ends.
void startup();

// Writes console bytes at once (unbuffered).  Errors, such as a closed or
// broken standard output, are ignored: the puzzle is still made.
void console_write(const char* bytes, std::size_t length);

// Reads one character from the console; -1 at end of input or on error.
int console_read_char();

// The waiting-key test.  Between begin and end a key press on a terminal is
// seen without Enter; key_waiting never consumes it.  A closed, empty or null
// standard input never reports a key.
void key_watch_begin();
bool key_waiting();
void key_watch_end();

// Local time of day as "hh:mm:ss" (24-hour clock) plus a NUL.
void time_of_day(char text[9]);

// Output files.  file_create opens a new file `name` (in the current
// directory, or a path into another one) that replaces the earlier file only
// when file_commit succeeds, so an earlier file is never
// left half-overwritten.  Returns a handle, or -1 when the file cannot be
// created.  file_write returns 0 on success; file_commit returns 0 when the
// whole file is in place and otherwise discards it and returns 1;
// file_discard throws the new file away and keeps the earlier one.
int file_create(const char* name);
int file_write(int handle, const char* bytes, std::size_t length);
int file_commit(int handle);
void file_discard(int handle);

// Ends the process with the given status (restoring the terminal first).
[[noreturn]] void exit_process(int status);

// Writes bytes to standard error at once; errors are ignored.
void error_write(const char* bytes, std::size_t length);

// The value of an environment variable, or nullptr when it is not set.
const char* environment(const char* name);

// How many processors this process may run on (at least 1).
int processor_count();

// Called first on every worker thread: the signals that end the process
// are left to the main thread, which restores the terminal.
void worker_thread_start();

}  // namespace kz::platform
