#include "pc/terminal/terminal_io.h"

#include <errno.h>
#include <poll.h>
#include <unistd.h>

namespace pc::term {

namespace {
// Waits for `events` on the terminal; false when only a timeout or an error
// came (a hang-up counts as ready: the read or write after it says so).
bool waitFor(int fd, short events, int timeoutMs) {
    pollfd slot = {fd, events, 0};
    int got = poll(&slot, 1, timeoutMs);
    return got > 0 || (got < 0 && errno == EINTR);
}
}  // namespace

bool writeToTerminal(int fd, const char* bytes, size_t size) {
    while (size > 0) {
        ssize_t put = write(fd, bytes, size);
        if (put < 0) {
            if (errno == EINTR) continue;
            if (errno == EAGAIN && waitFor(fd, POLLOUT, -1)) continue;
            return false;
        }
        bytes += put;
        size -= static_cast<size_t>(put);
    }
    return true;
}

}  // namespace pc::term
