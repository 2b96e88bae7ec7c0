// The platform layer for POSIX systems.
#include <fcntl.h>
#include <pthread.h>
#include <sched.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <initializer_list>

#include "platform/platform.h"

namespace kz::platform {

namespace {

// Terminal settings while the key watch runs; restored on every way out.
struct termios saved_terminal;
volatile sig_atomic_t terminal_changed = 0;

void restore_terminal() {
    if (terminal_changed) {
        tcsetattr(STDIN_FILENO, TCSANOW, &saved_terminal);
        terminal_changed = 0;
    }
}

extern "C" void on_fatal_signal(int sig) {
    restore_terminal();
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

// The one file being written: its temporary name and the name it replaces.
struct OpenFile {
    int fd = -1;
    char final_name[4096];
    char temp_name[4200];
};
OpenFile open_file;

}  // namespace

void startup() {
    ensure_standard_descriptors();
    signal(SIGPIPE, SIG_IGN);
    for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) signal(sig, on_fatal_signal);
}

void console_write(const char* bytes, std::size_t length) {
    while (length > 0) {
        const ssize_t n = write(STDOUT_FILENO, bytes, length);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;  // closed or broken console: the text is dropped
        bytes += n;
        length -= static_cast<std::size_t>(n);
    }
}

int console_read_char() {
    for (;;) {
        unsigned char c;
        const ssize_t n = read(STDIN_FILENO, &c, 1);
        if (n == 1) return c;
        if (n < 0 && errno == EINTR) continue;
        return -1;
    }
}

void key_watch_begin() {
    if (!isatty(STDIN_FILENO) || tcgetattr(STDIN_FILENO, &saved_terminal) != 0) return;
    struct termios raw = saved_terminal;
    raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    terminal_changed = 1;
    if (tcsetattr(STDIN_FILENO, TCSANOW, &raw) != 0) terminal_changed = 0;
}

bool key_waiting() {
    int pending = 0;
    return ioctl(STDIN_FILENO, FIONREAD, &pending) == 0 && pending > 0;
}

void key_watch_end() { restore_terminal(); }

void time_of_day(char text[9]) {
    const std::time_t now = std::time(nullptr);
    struct tm local;
    if (localtime_r(&now, &local) == nullptr || std::strftime(text, 9, "%H:%M:%S", &local) != 8) {
        std::strcpy(text, "00:00:00");
    }
}

int file_create(const char* name) {
    if (open_file.fd >= 0 || std::strlen(name) >= sizeof open_file.final_name) return -1;
    std::strcpy(open_file.final_name, name);
    // The temporary sits beside the final file, in the same directory, so
    // that the rename that puts it in place never crosses file systems.
    const char* slash = std::strrchr(name, '/');
    const int dir_length = slash == nullptr ? 0 : static_cast<int>(slash - name + 1);
    std::snprintf(open_file.temp_name, sizeof open_file.temp_name, "%.*s.%s.XXXXXX", dir_length, name,
                  name + dir_length);
    const int fd = mkstemp(open_file.temp_name);
    if (fd < 0) return -1;
    // mkstemp creates the file private; a page for publishing gets the usual
    // permissions of a new file.
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, 0666 & ~mask);
    open_file.fd = fd;
    return 0;
}

int file_write(int handle, const char* bytes, std::size_t length) {
    if (handle != 0 || open_file.fd < 0) return 1;
    while (length > 0) {
        const ssize_t n = write(open_file.fd, bytes, length);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return 1;
        bytes += n;
        length -= static_cast<std::size_t>(n);
    }
    return 0;
}

int file_commit(int handle) {
    if (handle != 0 || open_file.fd < 0) return 1;
    const bool closed = close(open_file.fd) == 0;
    open_file.fd = -1;
    if (closed && rename(open_file.temp_name, open_file.final_name) == 0) return 0;
    unlink(open_file.temp_name);
    return 1;
}

void file_discard(int handle) {
    if (handle != 0 || open_file.fd < 0) return;
    close(open_file.fd);
    open_file.fd = -1;
    unlink(open_file.temp_name);
}

[[noreturn]] void exit_process(int status) {
    restore_terminal();
    std::exit(status);
}

void error_write(const char* bytes, std::size_t length) {
    while (length > 0) {
        const ssize_t n = write(STDERR_FILENO, bytes, length);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        bytes += n;
        length -= static_cast<std::size_t>(n);
    }
}

const char* environment(const char* name) { return std::getenv(name); }

int processor_count() {
    cpu_set_t set;
    CPU_ZERO(&set);
    int n = 0;
    if (sched_getaffinity(0, sizeof set, &set) == 0) n = CPU_COUNT(&set);
    if (n < 1) n = static_cast<int>(sysconf(_SC_NPROCESSORS_ONLN));
    return n < 1 ? 1 : n;
}

void worker_thread_start() {
    sigset_t set;
    sigemptyset(&set);
    for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaddset(&set, sig);
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

}  // namespace kz::platform
