// The platform layer for POSIX systems.
#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <pthread.h>
#include <sched.h>
#include <signal.h>
#include <strings.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "platform/platform.h"
#include "platform/posix_write.h"

namespace kz::platform {

namespace {

// The signals that end the process; their handler tidies up first.
constexpr int kTerminatingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

void terminating_signals(sigset_t& set) {
    sigemptyset(&set);
    for (int sig : kTerminatingSignals) sigaddset(&set, sig);
}

// Terminal settings while the key watch runs; restored on every way out.
struct termios saved_terminal;
volatile sig_atomic_t terminal_changed = 0;

bool in_terminal_foreground(int fd) { return tcgetpgrp(fd) == getpgrp(); }

// Puts the terminal settings back, unless the process has meanwhile been put
// in the background: the shell owns the terminal's settings then, and
// touching them would stop the process.
void restore_terminal() {
    if (terminal_changed) {
        if (in_terminal_foreground(STDIN_FILENO)) tcsetattr(STDIN_FILENO, TCSANOW, &saved_terminal);
        terminal_changed = 0;
    }
}

// 0: the key watch looks at the waiting bytes of standard input as they are;
// 1: standard input is a terminal of which the process was in the background
// when the watch began, so no key counts while that lasts.
// Atomic because the puzzle makers of a batch run their searches, and so
// these calls, on several threads at once (with no terminal to watch).
std::atomic<int> key_watch_background{0};

bool utf8_console = false;

// The output file set: up to four files in one directory, each written under
// a temporary name beside the name it is to replace.  The names are as long
// as the system allows; a temporary name is changed only while `temp_exists`
// is clear, and `temp_exists` is set only while that file is on disk, so
// that the signal handler can remove the files in progress.
constexpr int kSetFiles = 4;
struct SetFile {
    int fd = -1;
    int lock_fd = -1;  // holds the temporary's lock, from its creation to its rename
    bool in_use = false;
    bool finished = false;
    bool failed = false;
    volatile sig_atomic_t temp_exists = 0;
    std::string final_path;
    std::string temp_path;
};
SetFile set_files[kSetFiles];
std::string set_dir;

// The unique part mkstemp puts at the end of a temporary name.
constexpr std::size_t kUniqueLength = 6;
constexpr const char kUniquePattern[] = "XXXXXX";

// 32-bit FNV-1a: a fixed function, so that a later run derives the same
// short temporary name of a long book name as an earlier one did.
std::uint32_t name_hash(const char* text) {
    std::uint32_t hash = 2166136261u;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p != 0; ++p) {
        hash = (hash ^ *p) * 16777619u;
    }
    return hash;
}

// ".<name>." before the unique part, or for a name too long for that
// ".<start of name>~<hash>.", as long as a name may be.
std::string temporary_stem(const char* name) {
    const std::size_t length = std::strlen(name);
    std::string stem(1, '.');
    if (1 + length + 1 + kUniqueLength <= NAME_MAX) {
        stem.append(name, length);
        stem.push_back('.');
        return stem;
    }
    char hash[16];
    const int hash_length = std::snprintf(hash, sizeof hash, "~%08x.", static_cast<unsigned>(name_hash(name)));
    std::size_t keep = NAME_MAX - 1 - static_cast<std::size_t>(hash_length) - kUniqueLength;
    // Cut where a UTF-8 character ends, not inside one.
    while (keep > 0 && (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80) --keep;
    stem.append(name, keep);
    stem.append(hash, static_cast<std::size_t>(hash_length));
    return stem;
}

void remove_temporary_files() {
    for (SetFile& f : set_files) {
        if (f.temp_exists) {
            unlink(f.temp_path.c_str());
            f.temp_exists = 0;
        }
    }
}

extern "C" void on_fatal_signal(int sig) {
    restore_terminal();
    remove_temporary_files();
    signal(sig, SIG_DFL);
    raise(sig);
}

// Keeps descriptors 0-2 open, so that an output file can never take the
// place of a closed console.
void ensure_standard_descriptors() {
    for (int fd = 0; fd <= 2; ++fd) {
        if (fcntl(fd, F_GETFD) == -1 && errno == EBADF) {
            const int null_fd = open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
            if (null_fd >= 0 && null_fd != fd) {
                dup2(null_fd, fd);
                close(null_fd);
            }
        }
    }
}

// The handler goes only where the signal was not ignored at start: a run
// under nohup keeps ignoring the hang-up.
void install_fatal_handlers() {
    for (int sig : kTerminatingSignals) {
        struct sigaction old_action;
        if (sigaction(sig, nullptr, &old_action) != 0 || old_action.sa_handler == SIG_IGN) continue;
        struct sigaction action;
        std::memset(&action, 0, sizeof action);
        action.sa_handler = on_fatal_signal;
        terminating_signals(action.sa_mask);
        sigaction(sig, &action, nullptr);
    }
}

// Console texts go out as UTF-8 only to a terminal whose locale says UTF-8.
// The locale is read and then set back to "C", so that nothing else the
// program does depends on it.
void settle_console_encoding() {
    utf8_console = false;
    if (!isatty(STDOUT_FILENO) || std::setlocale(LC_CTYPE, "") == nullptr) return;
    const char* codeset = nl_langinfo(CODESET);
    utf8_console = codeset != nullptr && (strcasecmp(codeset, "UTF-8") == 0 || strcasecmp(codeset, "UTF8") == 0);
    std::setlocale(LC_CTYPE, "C");
}

bool write_all(int fd, const char* bytes, std::size_t length) { return write_fully(fd, bytes, length) == 0; }

}  // namespace

void startup() {
    ensure_standard_descriptors();
    signal(SIGPIPE, SIG_IGN);
    // A file beyond the size limit fails as a write error (and the set is
    // then not put in place) instead of killing the process.
    signal(SIGXFSZ, SIG_IGN);
    install_fatal_handlers();
    settle_console_encoding();
}

bool console_utf8() { return utf8_console; }

void console_write(const char* bytes, std::size_t length) {
    // A closed or broken console drops the text.
    write_all(STDOUT_FILENO, bytes, length);
}

int console_read_char() {
    if (isatty(STDIN_FILENO) && !in_terminal_foreground(STDIN_FILENO)) return -1;
    int first = -2;
    for (;;) {
        unsigned char c;
        const ssize_t n = read(STDIN_FILENO, &c, 1);
        if (n < 0 && errno == EINTR) continue;
        if (n != 1) return first == -2 ? -1 : first;
        if (first == -2) first = c;
        if (c == '\n') return first;
    }
}

void key_watch_begin() {
    key_watch_background = 0;
    if (!isatty(STDIN_FILENO)) return;
    if (!in_terminal_foreground(STDIN_FILENO)) {
        key_watch_background = 1;
        return;
    }
    if (tcgetattr(STDIN_FILENO, &saved_terminal) != 0) return;
    struct termios raw = saved_terminal;
    raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    terminal_changed = 1;
    if (tcsetattr(STDIN_FILENO, TCSANOW, &raw) != 0) terminal_changed = 0;
}

bool key_waiting() {
    if (key_watch_background && !in_terminal_foreground(STDIN_FILENO)) return false;
    int pending = 0;
    return ioctl(STDIN_FILENO, FIONREAD, &pending) == 0 && pending > 0;
}

void key_watch_end() {
    restore_terminal();
    key_watch_background = 0;
}

void key_watch_abort() {
    if (isatty(STDIN_FILENO) && in_terminal_foreground(STDIN_FILENO)) tcflush(STDIN_FILENO, TCIFLUSH);
    key_watch_end();
}

void time_of_day(char text[9]) {
    const std::time_t now = std::time(nullptr);
    struct tm local;
    if (localtime_r(&now, &local) == nullptr || std::strftime(text, 9, "%H:%M:%S", &local) != 8) {
        std::strcpy(text, "00:00:00");
    }
}

void sleep_milliseconds(int milliseconds) { poll(nullptr, 0, milliseconds); }

int file_create(const char* dir, const char* name) {
    int handle = -1;
    for (int i = 0; i < kSetFiles; ++i) {
        if (!set_files[i].in_use) {
            if (handle < 0) handle = i;
        } else if (set_dir != dir) {
            return -1;  // a set lives in one directory
        }
    }
    if (handle < 0) return -1;
    SetFile& f = set_files[handle];
    f.final_path = std::string(dir) + "/" + name;
    const std::string temp_pattern = std::string(dir) + "/" + temporary_stem(name) + kUniquePattern;
    f.temp_path = temp_pattern;

    // The name it replaces must be one that could be opened for writing.  A
    // file without any write permission counts as read-only for everyone,
    // the superuser included.
    struct stat earlier;
    const bool exists = lstat(f.final_path.c_str(), &earlier) == 0;
    if (exists && S_ISDIR(earlier.st_mode)) return -1;
    if (exists && S_ISREG(earlier.st_mode)) {
        if ((earlier.st_mode & 0222) == 0) return -1;
        const int probe = open(f.final_path.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        if (probe < 0) return -1;
        close(probe);
    }

    set_dir = dir;
    // The temporary file is known to the signal handler from the moment it
    // exists.  It is locked at once, and kept only when it was still there
    // under its name once locked: another run's removal of stale temporaries
    // may have taken it in between.
    sigset_t terminating, previous;
    terminating_signals(terminating);
    int fd = -1;
    for (int tries = 0; fd < 0 && tries < 10; ++tries) {
        f.temp_path = temp_pattern;
        sigprocmask(SIG_BLOCK, &terminating, &previous);
        fd = mkstemp(f.temp_path.data());
        if (fd >= 0) f.temp_exists = 1;
        sigprocmask(SIG_SETMASK, &previous, nullptr);
        if (fd < 0) return -1;
        // On a file system without locks there is nothing to hold: the
        // temporary is then only known by its name.
        (void)flock(fd, LOCK_EX);
        struct stat opened, named;
        if (fstat(fd, &opened) == 0 && lstat(f.temp_path.c_str(), &named) == 0 && opened.st_dev == named.st_dev &&
            opened.st_ino == named.st_ino) {
            break;
        }
        sigprocmask(SIG_BLOCK, &terminating, &previous);
        f.temp_exists = 0;
        sigprocmask(SIG_SETMASK, &previous, nullptr);
        close(fd);
        fd = -1;
    }
    if (fd < 0) return -1;
    // A second descriptor of the same opening keeps the lock once the
    // writing is finished and `fd` closed.
    f.lock_fd = fcntl(fd, F_DUPFD_CLOEXEC, 3);
    f.fd = fd;
    f.in_use = true;
    f.finished = false;
    f.failed = false;
    if (exists && S_ISREG(earlier.st_mode)) {
        // As if the earlier file had been opened and rewritten: its mode,
        // its owner and group where this process may set them, else its group.
        if (fchown(fd, earlier.st_uid, earlier.st_gid) != 0 && fchown(fd, static_cast<uid_t>(-1), earlier.st_gid) != 0) {
            // The group is not one of ours: the new file keeps our own.
        }
        fchmod(fd, earlier.st_mode & 0777);
    } else {
        // mkstemp creates the file private; a page for publishing gets the
        // usual permissions of a new file.
        const mode_t mask = umask(0);
        umask(mask);
        fchmod(fd, 0666 & ~mask);
    }
    return handle;
}

int file_write(int handle, const char* bytes, std::size_t length) {
    if (handle < 0 || handle >= kSetFiles || set_files[handle].fd < 0) return 1;
    SetFile& f = set_files[handle];
    if (!write_all(f.fd, bytes, length)) f.failed = true;
    return f.failed ? 1 : 0;
}

int file_finish(int handle) {
    if (handle < 0 || handle >= kSetFiles || set_files[handle].fd < 0) return 1;
    SetFile& f = set_files[handle];
    if (close(f.fd) != 0) f.failed = true;
    f.fd = -1;
    f.finished = !f.failed;
    return f.finished ? 0 : 1;
}

namespace {

void release_lock(SetFile& f) {
    if (f.lock_fd >= 0) close(f.lock_fd);
    f.lock_fd = -1;
}

}  // namespace

void file_set_discard() {
    for (SetFile& f : set_files) {
        if (!f.in_use) continue;
        if (f.fd >= 0) close(f.fd);
        f.fd = -1;
        if (f.temp_exists) unlink(f.temp_path.c_str());
        f.temp_exists = 0;
        release_lock(f);
        f.in_use = false;
    }
}

bool is_file_set_temporary(const char* name, const char* entry) {
    const std::string stem = temporary_stem(name);
    const std::size_t length = std::strlen(entry);
    if (length != stem.size() + kUniqueLength || std::strncmp(entry, stem.c_str(), stem.size()) != 0) return false;
    for (std::size_t k = stem.size(); k < length; ++k) {
        const char c = entry[k];
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
    }
    return true;
}

int file_set_commit() {
    bool complete = false;
    for (const SetFile& f : set_files) {
        if (f.in_use && !f.finished) {
            file_set_discard();
            return 1;
        }
        complete = complete || f.in_use;
    }
    if (!complete) return 1;

    // The lock is the directory's own, so that it leaves nothing behind.  A
    // directory that cannot be opened for reading (write and search
    // permission only) cannot be locked: the set is then put in place as on
    // a file system without locks.
    const int lock_fd = open(set_dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The lock is tried and, while another run holds it, tried again every
    // few milliseconds, so that the wait is never one long system call: a
    // terminating signal ends it at once in every build.
    while (lock_fd >= 0 && flock(lock_fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK) {
            poll(nullptr, 0, 5);
            continue;
        }
        if (errno == EINTR) continue;
        // A file system without locks: the set is still put in place whole
        // as far as this run is concerned.
        break;
    }

    // Nothing may end the process half-way through the renames.
    sigset_t terminating, previous;
    terminating_signals(terminating);
    sigprocmask(SIG_BLOCK, &terminating, &previous);

    // Every name must still be replaceable before the first one is replaced.
    bool replaceable = true;
    for (const SetFile& f : set_files) {
        struct stat st;
        if (f.in_use && lstat(f.final_path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) replaceable = false;
    }
    bool placed = replaceable;
    for (SetFile& f : set_files) {
        if (!f.in_use || !placed) continue;
        if (rename(f.temp_path.c_str(), f.final_path.c_str()) == 0) {
            f.temp_exists = 0;
            release_lock(f);
            f.in_use = false;
        } else {
            placed = false;
        }
    }
    if (!placed) file_set_discard();

    sigprocmask(SIG_SETMASK, &previous, nullptr);
    if (lock_fd >= 0) close(lock_fd);
    return placed ? 0 : 1;
}

[[noreturn]] void exit_process(int status) {
    restore_terminal();
    remove_temporary_files();
    std::exit(status);
}

void error_write(const char* bytes, std::size_t length) { write_all(STDERR_FILENO, bytes, length); }

const char* environment(const char* name) { return std::getenv(name); }

int processor_count() {
    cpu_set_t set;
    CPU_ZERO(&set);
    int n = 0;
    if (sched_getaffinity(0, sizeof set, &set) == 0) n = CPU_COUNT(&set);
    if (n < 1) n = static_cast<int>(sysconf(_SC_NPROCESSORS_ONLN));
    return n < 1 ? 1 : n;
}

// Worker threads leave the terminating signals to the main thread, whose
// handler restores the terminal and removes the files in progress.
void worker_thread_start() {
    sigset_t set;
    sigemptyset(&set);
    for (int sig : kTerminatingSignals) sigaddset(&set, sig);
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

}  // namespace kz::platform
