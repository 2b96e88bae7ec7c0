// A scripted platform for the tests: a clock that advances one second every
// so many readings, console output captured as bytes, typed characters and a
// key press on cue, the console encoding, and files kept in memory, written
// as sets that are put in place whole.  exit_process throws
// ProcessExit, so a whole run can end inside a test.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace kz::fake {

struct ProcessExit {
    int status;
};

struct FakePlatform {
    // Clock: seconds since midnight, advanced by one every `readings_per_second`
    // calls of time_of_day.
    int clock_seconds = 12 * 3600;
    int readings_per_second = 1000;
    int readings = 0;

    std::string console;         // every byte written to the console
    std::string input;           // characters console_read_char hands out
    std::size_t input_read = 0;
    int read_calls = 0;

    int key_checks = 0;
    int key_after_checks = -1;   // key_waiting turns true on this check (1-based); -1 never
    int watch_begins = 0;
    bool watching = false;
    int watch_aborts = 0;        // watches ended by key_watch_abort (the typed input thrown away)
    int sleeps = 0;              // calls of sleep_milliseconds (the clock does not move)

    std::string errors;          // every byte written to standard error
    std::map<std::string, std::string> environment;
    int processors = 1;          // what processor_count reports

    bool console_utf8 = false;   // what console_utf8 answers: a UTF-8 terminal

    // Files by path: the name alone in ".", else "dir/name".
    std::map<std::string, std::string> files;  // files in place
    std::map<std::string, bool> unwritable;    // paths whose creation fails
    std::map<std::string, bool> full;          // paths whose writes fail, as on a full disk
    bool commit_fails = false;                 // putting a set in place fails
    struct PendingFile {
        std::string path;
        std::string bytes;
        bool finished = false;
    };
    std::vector<PendingFile> pending;          // the set being written
    int commits = 0;                           // sets put in place
};

// The one instance; reset() puts it back to its defaults.
FakePlatform& platform();
void reset();
void set_clock(int hours, int minutes, int seconds);

}  // namespace kz::fake
