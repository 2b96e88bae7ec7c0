// Line input and buffered output on POSIX systems.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/posix_write.h"
#include "platform/text_io.h"

namespace kz::platform {

namespace {

// Reads lines and gathers output through two 64 KiB buffers, held in a single Input and a single
// Output without locking. Lines are cut from the input buffer, and refill tops it up after
// flushing pending output. Output leaves when more bytes meet a full buffer, before a refill or an
// error message, or on an explicit flush, so a program must flush before it ends. The first write
// failure is kept, and later writes and flushes return it.
constexpr std::size_t kBufferSize = 1 << 16;

struct Input {
    int fd = -1;
    bool owned = false;
    char buffer[kBufferSize];
    // Unread bytes lie from begin up to end; when the two are equal, the buffer must be refilled.
    std::size_t begin = 0, end = 0;
    // Set by a read error too, and kept until the next open, so later calls return -1 without
    // reading again.
    bool at_end = false;
};
Input input;

struct Output {
    char buffer[kBufferSize];
    std::size_t used = 0;
    int failed = 0;  // 0, 1 or 2 as text_output_write returns
    int error = 0;
};
Output output;

// Whether standard input and output were closed when the process started.
// Checked before main: platform::startup then puts /dev/null in their place,
// which would read as an empty input and take the output without an error.
bool closed_at_start(int fd) { return fcntl(fd, F_GETFD) == -1 && errno == EBADF; }
const bool input_closed_at_start = closed_at_start(STDIN_FILENO);
const bool output_closed_at_start = closed_at_start(STDOUT_FILENO);

void copy_reason(int error, char* reason, std::size_t capacity) {
    if (capacity == 0) return;
    // strncpy adds no terminator when the message fills the space, hence the explicit one below.
    std::strncpy(reason, std::strerror(error), capacity - 1);
    reason[capacity - 1] = '\0';
}

void write_all(int fd, const char* bytes, std::size_t length, int& error) { error = write_fully(fd, bytes, length); }

int flush_output() {
    if (output.failed == 0 && output_closed_at_start) {
        output.failed = 1;
        output.error = EBADF;
    }
    if (output.failed != 0) return output.failed;
    int error = 0;
    write_all(STDOUT_FILENO, output.buffer, output.used, error);
    output.used = 0;
    if (error != 0) {
        // EPIPE arrives only while SIGPIPE is ignored or blocked; by default the signal ends the
        // process first.
        output.failed = error == EPIPE ? 2 : 1;
        output.error = error;
    }
    return output.failed;
}

// Reads more input; false at the end or on an error (then `error` is set).
// The output waiting in the buffer goes out first, so that results show up
// line by line when the input is typed.
bool refill(int& error) {
    // The result is ignored: lost output does not stop reading, and the next write or flush
    // returns the failure.
    flush_output();
    input.begin = 0;
    input.end = 0;
    for (;;) {
        const ssize_t n = read(input.fd, input.buffer, kBufferSize);
        if (n > 0) {
            input.end = static_cast<std::size_t>(n);
            return true;
        }
        if (n < 0 && errno == EINTR) continue;
        // Zero tells the caller that this was the plain end of the input.
        error = n < 0 ? errno : 0;
        input.at_end = true;
        return false;
    }
}

}  // namespace

int text_input_open(const char* path, char* reason, std::size_t reason_capacity) {
    input.begin = input.end = 0;
    input.at_end = false;
    if (path == nullptr) {
        if (input_closed_at_start) {
            copy_reason(EBADF, reason, reason_capacity);
            return 1;
        }
        input.fd = STDIN_FILENO;
        input.owned = false;
        return 0;
    }
    const int fd = open(path, O_RDONLY);
    if (fd < 0) {
        copy_reason(errno, reason, reason_capacity);
        return 1;
    }
    struct stat info;
    // Opening a directory for reading succeeds, so without this test the error would appear only
    // at the first read.
    if (fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        close(fd);
        copy_reason(EISDIR, reason, reason_capacity);
        return 1;
    }
    input.fd = fd;
    input.owned = true;
    return 0;
}

// Joins pieces of a line across refills and keeps counting after `line` is full: with capacity 4,
// "abcdefg" stores "abcd", unterminated, and returns 7. A result above the capacity therefore
// means a cut line.
long text_input_line(char* line, std::size_t capacity, char* reason, std::size_t reason_capacity) {
    long length = 0;
    bool any = false;
    for (;;) {
        if (input.begin == input.end) {
            // `any` separates an unfinished last line from the end: a final "ab" returns 2, and
            // the next call -1.
            if (input.at_end) return any ? length : -1;
            int error = 0;
            if (!refill(error)) {
                if (error != 0) {
                    copy_reason(error, reason, reason_capacity);
                    return -2;
                }
                return any ? length : -1;
            }
        }
        any = true;
        const char* start = input.buffer + input.begin;
        const std::size_t available = input.end - input.begin;
        const void* newline = std::memchr(start, '\n', available);
        const std::size_t take = newline != nullptr ? static_cast<std::size_t>(static_cast<const char*>(newline) - start) : available;
        // Guards the subtraction below, which would wrap around once length exceeds capacity.
        if (static_cast<std::size_t>(length) < capacity) {
            const std::size_t room = capacity - static_cast<std::size_t>(length);
            std::memcpy(line + length, start, take < room ? take : room);
        }
        length += static_cast<long>(take);
        input.begin += take;
        if (newline != nullptr) {
            ++input.begin;
            return length;
        }
    }
}

void text_input_close() {
    // Standard input is not owned and stays open.
    if (input.owned && input.fd >= 0) close(input.fd);
    input.fd = -1;
    input.owned = false;
}

int text_output_write(const char* bytes, std::size_t length, char* reason, std::size_t reason_capacity) {
    // Reports a closed output at the first call, even for zero bytes, instead of when the buffer
    // fills.
    if (output_closed_at_start) flush_output();
    while (length > 0 && output.failed == 0) {
        // A full buffer waits for the next byte: 100000 bytes into an empty one send 65536 and
        // leave 34464 waiting.
        if (output.used == kBufferSize) flush_output();
        const std::size_t room = kBufferSize - output.used;
        const std::size_t take = length < room ? length : room;
        std::memcpy(output.buffer + output.used, bytes, take);
        output.used += take;
        bytes += take;
        length -= take;
    }
    if (output.failed == 1) copy_reason(output.error, reason, reason_capacity);
    return output.failed;
}

int text_output_flush(char* reason, std::size_t reason_capacity) {
    const int status = flush_output();
    if (status == 1) copy_reason(output.error, reason, reason_capacity);
    return status;
}

void error_write_in_order(const char* bytes, std::size_t length) {
    flush_output();
    int error = 0;
    write_all(STDERR_FILENO, bytes, length, error);
}

}  // namespace kz::platform
