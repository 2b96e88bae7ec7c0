// Folders, whole files by path, processors, signals and the terminal: what a
// batch of puzzles needs from the operating system beyond the one-run layer
// of platform.h.  The real implementation is posix_dirs.cpp.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace kz::platform {

// What is at a path: nothing, a regular file, a directory, or anything else.
enum PathKind { kPathMissing = 0, kPathFile = 1, kPathDirectory = 2, kPathOther = 3 };
PathKind path_kind(const char* path);

// Which file a path names, following symbolic links: two paths name the
// same file when both numbers agree (a hard link, a link to it).
struct FileIdentity {
    unsigned long long device = 0;
    unsigned long long inode = 0;
    bool operator==(const FileIdentity&) const = default;
};
// What is at `path` after following symbolic links, and which file it is.
// kPathMissing when it cannot be looked at; `reason` then says why in the
// system's words ("No such file or directory", "Permission denied").
PathKind inspect_path(const char* path, FileIdentity& identity, std::string& reason);
// Which file standard input reads; false when it is closed.
bool standard_input_identity(FileIdentity& identity);

// Creates the directory and any missing parents (mode 0777 less the umask).
// True when the path is a directory afterwards.
bool make_directories(const char* path);

// The names in a directory, "." and ".." left out, in no particular order.
// False when the directory cannot be read.
bool list_directory(const char* path, std::vector<std::string>& names);
// The same, with the system's words for why it cannot be read.
bool list_directory(const char* path, std::vector<std::string>& names, std::string& reason);

// Removes a file, or a directory with everything in it.  True when nothing is
// left at the path.
bool remove_tree(const char* path);

// Renames `from` to `to`, which must not exist or be an empty directory.
bool rename_path(const char* from, const char* to);

// Swaps two existing paths in one step, so neither name is ever missing; where
// the file system cannot swap, `to` is moved aside to `from`'s name in two
// renames.  Afterwards `from` names what `to` held.
bool exchange_paths(const char* from, const char* to);

// Puts the finished `temp` in place at `final_path`: renamed there when
// nothing is, exchanged with what is there when that is of temp's kind (the
// new one goes in first; the old one is left under temp's name for the
// caller to remove); false for anything else there, or when the file system
// refuses.
bool put_in_place(const char* temp, const char* final_path);

// Copies a regular file's bytes into a new file (mode 0666 less the umask).
bool copy_file(const char* from, const char* to);

// Gives the existing file `from` the further name `to` (a hard link), which
// must not exist.  False where the file system refuses: one without links,
// another device, a file with as many links as it can have, a file of
// another owner under protected links.  (In posix_links.cpp alone, so that
// a test can put a version of its own in its place.)
bool link_file(const char* from, const char* to);

// Creates (or truncates) a file and writes the bytes; false on any error.
bool write_file(const char* path, const char* bytes, std::size_t length);
// The same, with the system's words for the error.
bool write_file(const char* path, const char* bytes, std::size_t length, std::string& reason);
// Reads a whole regular file (a link to one too); false when it cannot be
// read or is anything else, a named pipe refused at once.
bool read_file(const char* path, std::string& bytes);
// The same, saying why it cannot: the system's words for the error, or
// "not a regular file".
bool read_file(const char* path, std::string& bytes, std::string& reason);

// Removes what earlier runs, ended before they could clean up (killed, or
// the machine stopped), left in `dir`: every entry whose name
// `is_temporary` accepts, unless a running process holds a lock on it (as
// lock_directory takes one, or as a file set holds on each of its files).
void remove_stale_temporaries(const std::string& dir, const std::function<bool(const std::string&)>& is_temporary);

// Takes an exclusive lock on the directory itself for the rest of the
// process; nothing is created in it.  It is the lock under which kzgen puts
// its files in place there, so such a run waits meanwhile.  0 when held, 1
// when the directory cannot be opened, 2 when another process holds the lock.
int lock_directory(const char* path);

// The absolute path of the running program; "" when unknown.
std::string executable_path();

// Whether standard error is a terminal, and raw bytes to standard output
// (standard error: error_write of platform.h).
bool error_is_terminal();
void output_write(const char* bytes, std::size_t length);

// Blocks SIGINT, SIGTERM, SIGHUP and SIGQUIT in the calling thread; threads
// started afterwards inherit the mask, so only wait_stop_signal sees them.
void block_stop_signals();
// Waits up to `milliseconds` for one of the blocked stop signals; returns its
// number, or 0 when none came.
int wait_stop_signal(int milliseconds);

// Lets the blocked stop signals through again; one that came meanwhile is
// then handled as if it came now.
void unblock_stop_signals();

// Creates a new directory in `parent` (mode 0777 less the umask) named
// `prefix` and a name no other directory there has, and sets `path` to it.
// False when it cannot be created.
bool make_temporary_directory(const char* parent, const char* prefix, std::string& path);

// Ends the process at once with the status, without running destructors
// (other threads may still be working).
[[noreturn]] void exit_now(int status);

// Ends the process at once by the stop signal `sig` (its default action),
// as a shell expects of a command it interrupted, once the caller has
// cleaned up.
[[noreturn]] void end_by_signal(int sig);

}  // namespace kz::platform
