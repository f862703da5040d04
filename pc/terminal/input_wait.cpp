#include "pc/terminal/input_wait.h"

#include <errno.h>
#include <poll.h>
#include <unistd.h>

namespace pc::term {

InputReady waitForInputBytes(int terminalFd, int keyboardFd, int timeoutMs) {
    InputReady ready;
    pollfd fds[2];
    int count = 0;
    int terminalSlot = -1;
    int keyboardSlot = -1;
    if (terminalFd >= 0) {
        terminalSlot = count;
        fds[count++] = {terminalFd, POLLIN, 0};
    }
    if (keyboardFd >= 0) {
        keyboardSlot = count;
        fds[count++] = {keyboardFd, POLLIN, 0};
    }
    int got = poll(fds, static_cast<nfds_t>(count), timeoutMs);
    if (got == 0) ready.timedOut = true;
    if (got <= 0) return ready;  // the timeout, or a signal to look at
    if (terminalSlot >= 0 && fds[terminalSlot].revents != 0) {
        char buffer[512];
        ssize_t n = read(terminalFd, buffer, sizeof buffer);
        if (n > 0) {
            ready.terminal.assign(buffer, static_cast<size_t>(n));
        } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
            ready.terminalGone = true;
        }
    }
    if (keyboardSlot >= 0 && fds[keyboardSlot].revents != 0) {
        // One byte at a time, as DOS reads redirected input; the rest stays
        // where it is for whoever reads it next.
        uint8_t byte = 0;
        ssize_t n = read(keyboardFd, &byte, 1);
        if (n == 1) {
            ready.keyboardByte = true;
            ready.byte = byte;
        } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
            ready.keyboardEnded = true;
        }
    }
    return ready;
}

}  // namespace pc::term
