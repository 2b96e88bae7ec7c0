// The one layer that touches the operating system.
//
// Everything the program needs from outside itself goes through these few
// functions: bytes to the console, one typed character, the waiting-key test
// of the diagonal search, the time of day, sets of output files, signals and
// the end of the process.  The real program links the POSIX implementation;
// the tests link a fake one that scripts the clock, the console and the
// keyboard and keeps files in memory.
#pragma once

#include <cstddef>

namespace kz::platform {

// Makes the process safe to run: standard descriptors open, a broken pipe on
// the console not fatal, an oversize file a write error rather than the end
// of the process, and the terminal restored and half-written output files
// removed however the process ends.  A terminating signal that the process
// was started with ignored (nohup) stays ignored.  Also settles the console
// encoding (console_utf8).
void startup();

// True when console texts are to be written as UTF-8: standard output is a
// terminal and the locale's character set is UTF-8.  Otherwise (a pipe, a
// file, any other locale) they are written as code page 932.
bool console_utf8();

// Writes console bytes at once (unbuffered).  A non-blocking standard output
// that is full is waited for.  Other errors, such as a closed or broken
// standard output, are ignored: the puzzle is still made.
void console_write(const char* bytes, std::size_t length);

// Reads one typed line from the console and returns its first character, so
// that nothing typed ahead on that line is left for the next program; -1 at
// end of input or on error.  A process in the background of its terminal
// reads nothing and gets -1.
int console_read_char();

// The waiting-key test.  Between begin and end a key press on a terminal is
// seen without Enter; key_waiting never consumes it.  A closed, empty or null
// standard input never reports a key, and neither does a terminal whose
// foreground the process is not in: the terminal settings are left alone
// there, so a run in the background is never stopped for touching them.
void key_watch_begin();
bool key_waiting();
void key_watch_end();
// Ends the watch on the key press that stops the run: whatever waits on the
// terminal's input, the key included (Ctrl-D too), is thrown away first, so
// that none of it reaches the next program reading the terminal.
void key_watch_abort();

// Local time of day as "hh:mm:ss" (24-hour clock) plus a NUL.
void time_of_day(char text[9]);

// Lets the processor go for about `milliseconds` (a wait that polls the clock
// sleeps between its readings); a signal may end the sleep early.
void sleep_milliseconds(int milliseconds);

// Output files, written as one set into one directory.  file_create starts a
// file that is to become `name` in directory `dir`; it is written under a
// temporary name and replaces nothing until file_set_commit.  It returns a
// handle, or -1 when the file cannot be written: the directory is not
// writable, or `name` exists there as something that cannot be opened for
// writing (a directory, a read-only file).  A new file takes the mode (and,
// where allowed, the owner and group) of the file it is to replace.
// file_write returns 0 on success; file_finish ends the writing of a file
// and returns 0 when all of it is stored.
int file_create(const char* dir, const char* name);
int file_write(int handle, const char* bytes, std::size_t length);
int file_finish(int handle);
// Puts every file of the set in place under its own name, all of them
// together, while holding a lock on the directory itself (nothing is left
// behind in it), so that concurrent runs replace whole sets one after the
// other.  Returns 0 when the
// whole set is in place; when any file of the set failed or is unfinished,
// or the set cannot be put in place, the set is discarded, every earlier file
// is kept as it was, and 1 is returned.
int file_set_commit();
// Throws away every file of the set; the earlier files stay as they were.
void file_set_discard();
// A file of a set is written beside `name` as ".<name>.XXXXXX", the X's
// made unique; a name too long for that (the system's limit for a name less
// 8) is cut at a character's end and followed by "~" and a hash of the whole
// name.  The file is locked (flock) for as long as it is a temporary, so
// that remove_stale_temporaries of platform/dirs.h passes over the ones of a
// running process.  True when `entry` is one of those temporary names of
// `name`.
bool is_file_set_temporary(const char* name, const char* entry);

// Ends the process with the given status, restoring the terminal and
// removing the files of a set still being written first.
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
