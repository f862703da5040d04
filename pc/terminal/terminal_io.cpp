#include "pc/terminal/terminal_io.h"

#include <errno.h>
#include <poll.h>
#include <time.h>
#include <unistd.h>

namespace pc::term {

namespace {
long long nowMs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// Waits for `events` on the terminal; false when only a timeout or an error
// came (a hang-up counts as ready: the read or write after it says so).
bool waitFor(int fd, short events, int timeoutMs) {
    pollfd slot = {fd, events, 0};
    int got = poll(&slot, 1, timeoutMs);
    return got > 0 || (got < 0 && errno == EINTR);
}
}  // namespace

const char kStatusQuery[] = "\x1b[5n";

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

bool dropInputUntilStatusAnswer(int fd, int limitMs) {
    // The answer is "ESC [ 0 n" (all right) or "ESC [ 3 n" (a fault); no
    // key or mouse report contains either.
    char last[4] = {0, 0, 0, 0};
    long long deadline = nowMs() + limitMs;
    for (;;) {
        char byte = 0;
        // One byte at a time: a larger read could take typing that follows
        // the answer.
        ssize_t got = read(fd, &byte, 1);
        if (got == 1) {
            last[0] = last[1];
            last[1] = last[2];
            last[2] = last[3];
            last[3] = byte;
            if (last[0] == '\x1b' && last[1] == '[' && (last[2] == '0' || last[2] == '3') &&
                last[3] == 'n') {
                return true;
            }
            continue;
        }
        if (got == 0 || (errno != EAGAIN && errno != EINTR)) return false;  // gone
        long long left = deadline - nowMs();
        if (left <= 0) return false;
        waitFor(fd, POLLIN, static_cast<int>(left));
    }
}

}  // namespace pc::term
