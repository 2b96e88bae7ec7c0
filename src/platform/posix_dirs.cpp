// Folders, whole files, processors, signals and the terminal on POSIX
// systems (Linux: renameat2 swaps two folders in one step).
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sched.h>
#include <signal.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/dirs.h"
#include "platform/posix_write.h"

namespace kz::platform {

namespace {

bool write_all(int fd, const char* bytes, std::size_t length) { return write_fully(fd, bytes, length) == 0; }

int create_file(const char* path) {
    int fd;
    do {
        fd = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    } while (fd < 0 && errno == EINTR);
    return fd;
}


void fill_stop_set(sigset_t& set) {
    sigemptyset(&set);
    for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaddset(&set, sig);
}

}  // namespace

PathKind path_kind(const char* path) {
    struct stat st;
    if (lstat(path, &st) != 0) return kPathMissing;
    if (S_ISREG(st.st_mode)) return kPathFile;
    if (S_ISDIR(st.st_mode)) return kPathDirectory;
    return kPathOther;
}

PathKind inspect_path(const char* path, FileIdentity& identity, std::string& reason) {
    struct stat st;
    if (stat(path, &st) != 0) {
        reason = std::strerror(errno);
        return kPathMissing;
    }
    identity = {static_cast<unsigned long long>(st.st_dev), static_cast<unsigned long long>(st.st_ino)};
    if (S_ISREG(st.st_mode)) return kPathFile;
    if (S_ISDIR(st.st_mode)) return kPathDirectory;
    return kPathOther;
}

bool standard_input_identity(FileIdentity& identity) {
    struct stat st;
    if (fstat(STDIN_FILENO, &st) != 0) return false;
    identity = {static_cast<unsigned long long>(st.st_dev), static_cast<unsigned long long>(st.st_ino)};
    return true;
}

bool make_directories(const char* path) {
    std::string partial;
    const std::string whole = path;
    for (std::size_t i = 0; i <= whole.size(); ++i) {
        if (i == whole.size() || (whole[i] == '/' && i > 0)) {
            partial = whole.substr(0, i);
            if (mkdir(partial.c_str(), 0777) != 0 && errno != EEXIST) return false;
        }
    }
    struct stat st;
    return stat(path, &st) == 0 && S_ISDIR(st.st_mode);
}

bool list_directory(const char* path, std::vector<std::string>& names) {
    std::string reason;
    return list_directory(path, names, reason);
}

bool list_directory(const char* path, std::vector<std::string>& names, std::string& reason) {
    names.clear();
    DIR* dir = opendir(path);
    if (dir == nullptr) {
        reason = std::strerror(errno);
        return false;
    }
    while (const dirent* entry = readdir(dir)) {
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
        names.emplace_back(entry->d_name);
    }
    closedir(dir);
    return true;
}

namespace {

// Removes the entry `name` of the directory open as `dir_fd`, and all it
// holds.  The directory is read into a buffer on the stack, so that the
// removal works when memory has run out (the folders being written are
// removed then too).
bool remove_entry(int dir_fd, const char* name) {
    if (unlinkat(dir_fd, name, 0) == 0 || errno == ENOENT) return true;
    if (errno != EISDIR && errno != EPERM) return false;
    const int fd = openat(dir_fd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    // Read again after every pass that removed something, as removing
    // entries while the directory is read may pass over others.
    for (bool removed = true; removed;) {
        removed = false;
        if (lseek(fd, 0, SEEK_SET) != 0) break;
        alignas(8) char buffer[4096];
        for (;;) {
            const long n = syscall(SYS_getdents64, fd, buffer, sizeof buffer);
            if (n <= 0) break;
            for (long at = 0; at < n;) {
                struct Entry {
                    ino64_t inode;
                    off64_t offset;
                    unsigned short length;
                    unsigned char type;
                    char name[1];
                };
                const Entry* e = reinterpret_cast<const Entry*>(buffer + at);
                at += e->length;
                if (std::strcmp(e->name, ".") == 0 || std::strcmp(e->name, "..") == 0) continue;
                if (remove_entry(fd, e->name)) removed = true;
            }
        }
    }
    close(fd);
    return unlinkat(dir_fd, name, AT_REMOVEDIR) == 0 || errno == ENOENT;
}

}  // namespace

bool remove_tree(const char* path) { return remove_entry(AT_FDCWD, path); }

bool rename_path(const char* from, const char* to) { return rename(from, to) == 0; }

bool exchange_paths(const char* from, const char* to) {
#ifdef RENAME_EXCHANGE
    if (renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_EXCHANGE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
#endif
    const std::string aside = std::string(from) + ".old";
    if (rename(to, aside.c_str()) != 0) return false;
    if (rename(from, to) != 0) {
        rename(aside.c_str(), to);
        return false;
    }
    return rename(aside.c_str(), from) == 0;
}

bool put_in_place(const char* temp, const char* final_path) {
    const PathKind there = path_kind(final_path);
    if (there == kPathMissing) return rename_path(temp, final_path);
    return there == path_kind(temp) && exchange_paths(temp, final_path);
}

bool copy_file(const char* from, const char* to) {
    std::string bytes;
    return read_file(from, bytes) && write_file(to, bytes.data(), bytes.size());
}

bool write_file(const char* path, const char* bytes, std::size_t length) {
    std::string reason;
    return write_file(path, bytes, length, reason);
}

bool write_file(const char* path, const char* bytes, std::size_t length, std::string& reason) {
    const int fd = create_file(path);
    if (fd < 0) {
        reason = std::strerror(errno);
        return false;
    }
    // A failed close (a full disk seen late) is a failure too.
    const int error = write_fully(fd, bytes, length);
    if (close(fd) != 0 || error != 0) {
        reason = std::strerror(error != 0 ? error : errno);
        return false;
    }
    return true;
}

bool read_file(const char* path, std::string& bytes) {
    std::string reason;
    return read_file(path, bytes, reason);
}

bool read_file(const char* path, std::string& bytes, std::string& reason) {
    bytes.clear();
    // Opened without waiting, so that a named pipe is refused below rather
    // than waited on for a writer; on a regular file the flag changes nothing.
    const int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        reason = std::strerror(errno);
        return false;
    }
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        reason = "not a regular file";
        close(fd);
        return false;
    }
    char buffer[65536];
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            reason = std::strerror(errno);
            close(fd);
            return false;
        }
        if (n == 0) break;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    close(fd);
    return true;
}

namespace {

// Whether some process holds a lock on the entry: one taken by flock, as
// lock_directory takes on a folder and a file set on each file it writes.
// An entry that cannot be opened (a symbolic link, no read permission) holds
// none that could be seen, and counts as free.
bool locked_by_another(const std::string& path) {
    int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
    if (fd < 0 && errno == EACCES) fd = open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return false;
    int held;
    while ((held = flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    const bool busy = held != 0 && errno == EWOULDBLOCK;
    close(fd);
    return busy;
}

}  // namespace

void remove_stale_temporaries(const std::string& dir, const std::function<bool(const std::string&)>& is_temporary) {
    std::vector<std::string> names;
    if (!list_directory(dir.c_str(), names)) return;
    for (const std::string& name : names) {
        const std::string path = dir + "/" + name;
        if (is_temporary(name) && !locked_by_another(path)) remove_tree(path.c_str());
    }
}

int lock_directory(const char* path) {
    const int fd = open(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return 1;
    // A kzgen run holds the lock for the moment its files take to be renamed:
    // that is waited out, a lock held for longer is another batch's.
    for (int tries = 0; flock(fd, LOCK_EX | LOCK_NB) != 0; ++tries) {
        if (errno == EINTR) continue;
        if (errno != EWOULDBLOCK) break;  // a file system without locks
        if (tries == 200) {
            close(fd);
            return 2;
        }
        poll(nullptr, 0, 5);
    }
    return 0;  // the descriptor stays open, and the lock held, until the process ends
}

std::string executable_path() {
    char buffer[4096];
    const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0) return "";
    return std::string(buffer, static_cast<std::size_t>(n));
}

bool error_is_terminal() { return isatty(STDERR_FILENO) == 1; }

void output_write(const char* bytes, std::size_t length) { write_all(STDOUT_FILENO, bytes, length); }

void block_stop_signals() {
    sigset_t set;
    fill_stop_set(set);
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

int wait_stop_signal(int milliseconds) {
    sigset_t set;
    fill_stop_set(set);
    struct timespec wait;
    wait.tv_sec = milliseconds / 1000;
    wait.tv_nsec = static_cast<long>(milliseconds % 1000) * 1000000L;
    const int sig = sigtimedwait(&set, nullptr, &wait);
    return sig > 0 ? sig : 0;
}

void unblock_stop_signals() {
    sigset_t set;
    fill_stop_set(set);
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
}

bool make_temporary_directory(const char* parent, const char* prefix, std::string& path) {
    // The process id keeps concurrent runs apart, the count one run's
    // folders; mkdir gives the mode a published folder needs.
    static unsigned count = 0;
    for (int tries = 0; tries < 1000; ++tries) {
        std::string name = std::string(parent) + "/" + prefix + std::to_string(getpid()) + "-" + std::to_string(count++);
        if (mkdir(name.c_str(), 0777) == 0) {
            path = name;
            return true;
        }
        if (errno != EEXIST) return false;
    }
    return false;
}

[[noreturn]] void exit_now(int status) { _exit(status); }

[[noreturn]] void end_by_signal(int sig) {
    signal(sig, SIG_DFL);
    // Raised at the calling thread, the one that takes the stop signals; the
    // others keep them blocked.
    sigset_t one;
    sigemptyset(&one);
    sigaddset(&one, sig);
    raise(sig);
    pthread_sigmask(SIG_UNBLOCK, &one, nullptr);
    _exit(128 + sig);  // only if the default action did not end the process
}

}  // namespace kz::platform
