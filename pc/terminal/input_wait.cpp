/*
 * Gathers input for one turn of the caller's loop: it builds a poll list from whichever sources
 * exist, sleeps in ppoll, then reads from each source that woke it. The result may carry terminal
 * bytes and a keyboard byte together, or nothing at all after a signal.
 */
#include "pc/terminal/input_wait.h"

#include <errno.h>
#include <poll.h>
#include <unistd.h>

namespace pc::term {

InputReady waitForInputBytes(int terminalFd, RedirectedKeyboard* keyboard, int timeoutMs,
                             const sigset_t& duringWait) {
    InputReady ready;
    pollfd fds[2];
    int count = 0;
    // A slot of -1 means the source was not polled, so its revents is never looked up.
    int terminalSlot = -1;
    int keyboardSlot = -1;
    if (terminalFd >= 0) {
        terminalSlot = count;
        fds[count++] = {terminalFd, POLLIN, 0};
    }
    if (keyboard != nullptr && keyboard->watched() >= 0) {
        keyboardSlot = count;
        fds[count++] = {keyboard->watched(), POLLIN, 0};
    }
    // Split into seconds and nanoseconds: 1500 becomes 1 s and 500000000 ns.
    timespec timeout = {timeoutMs / 1000, (timeoutMs % 1000) * 1000000L};
    int got =
        ppoll(fds, static_cast<nfds_t>(count), timeoutMs < 0 ? nullptr : &timeout, &duringWait);
    if (got == 0) ready.timedOut = true;
    if (got <= 0) return ready;  // the timeout, or a signal to look at
    // Any event counts, not just POLLIN: poll reports POLLHUP and POLLERR unasked, and the read
    // below tells a hang-up from data.
    if (terminalSlot >= 0 && fds[terminalSlot].revents != 0) {
        char buffer[512];
        ssize_t n = read(terminalFd, buffer, sizeof buffer);
        if (n > 0) {
            ready.terminal.assign(buffer, static_cast<size_t>(n));
        } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
            ready.terminalGone = true;
        }
        // EAGAIN: what woke the wait is gone (a Ctrl-Z flushes the queue).
    }
    if (keyboardSlot >= 0 && fds[keyboardSlot].revents != 0) {
        switch (keyboard->read(&ready.byte)) {
        case RedirectedKeyboard::Got::Byte: ready.keyboardByte = true; break;
        case RedirectedKeyboard::Got::End: ready.keyboardEnded = true; break;
        case RedirectedKeyboard::Got::Nothing: break;
        }
    }
    return ready;
}

}  // namespace pc::term
