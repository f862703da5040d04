#include "pc/terminal/terminal_io.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <time.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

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

bool dropInputUntilStatusAnswer(int fd, int limitMs, TypedAhead* typed) {
    long long deadline = nowMs() + limitMs;
    for (;;) {
        char byte = 0;
        // One byte at a time: a larger read could take typing that follows
        // the answer.
        ssize_t got = read(fd, &byte, 1);
        if (got == 1) {
            if (typed->take(byte)) return true;
            continue;
        }
        if (got == 0 || (errno != EAGAIN && errno != EINTR)) break;  // gone
        long long left = deadline - nowMs();
        if (left <= 0) break;
        waitFor(fd, POLLIN, static_cast<int>(left));
    }
    typed->endWithoutAnswer();
    return false;
}

bool typingCanBePushedBack() {
    // Before the switch existed, a process could always type into its own
    // controlling terminal.
    int fd = open("/proc/sys/dev/tty/legacy_tiocsti", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return true;
    char allowed = 0;
    ssize_t got = read(fd, &allowed, 1);
    close(fd);
    if (got == 1 && allowed == '1') return true;
    // Switched off: only with CAP_SYS_ADMIN, bit 21 of the effective set.
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.compare(0, 7, "CapEff:") != 0) continue;
        unsigned long long effective = std::strtoull(line.c_str() + 7, nullptr, 16);
        return (effective >> 21) & 1;
    }
    return false;
}

void pushBackTyping(int fd, TypedAhead* typed, const termios& modes) {
    if (typed->size() == 0) return;
    // What came after the answer is still queued; put back alone, the
    // earlier typing would go in behind it.
    while (!typed->full()) {
        char byte = 0;
        if (read(fd, &byte, 1) != 1) break;
        typed->keep(byte);
    }
    tcsetattr(fd, TCSADRAIN, &modes);
    bool signals = (modes.c_lflag & ISIG) != 0;
    for (size_t i = 0; i < typed->size(); ++i) {
        char byte = typed->bytes()[i];
        cc_t c = static_cast<cc_t>(byte);
        if (signals && c != _POSIX_VDISABLE &&
            (c == modes.c_cc[VINTR] || c == modes.c_cc[VQUIT] || c == modes.c_cc[VSUSP])) {
            continue;
        }
        if (ioctl(fd, TIOCSTI, &byte) != 0) return;
    }
}

}  // namespace pc::term
