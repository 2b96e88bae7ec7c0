// Writing a whole buffer to a descriptor, shared by the POSIX sources of the
// platform layer: an interrupted write is retried, and a full non-blocking
// descriptor (a slow reader of a pipe) is waited for rather than dropped.
#pragma once

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>

namespace kz::platform {

// Returns 0 when every byte was written, else the error (EIO when the
// descriptor took nothing).
inline int write_fully(int fd, const char* bytes, std::size_t length) {
    while (length > 0) {
        const ssize_t n = write(fd, bytes, length);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            struct pollfd p = {fd, POLLOUT, 0};
            while (poll(&p, 1, -1) < 0 && errno == EINTR) {
            }
            continue;
        }
        if (n <= 0) return n < 0 ? errno : EIO;
        bytes += n;
        length -= static_cast<std::size_t>(n);
    }
    return 0;
}

}  // namespace kz::platform
