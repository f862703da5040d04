// Waiting for input without burning a core: one poll that sleeps in the
// kernel until the terminal or the redirected keyboard has bytes, a signal
// comes, or the timeout passes.
#ifndef PC_TERMINAL_INPUT_WAIT_H
#define PC_TERMINAL_INPUT_WAIT_H

#include <cstdint>
#include <string>

namespace pc::term {

struct InputReady {
    // The timeout passed with nothing to read (not a signal).
    bool timedOut = false;
    // Bytes read from the terminal; `terminalGone` once it hung up.
    std::string terminal;
    bool terminalGone = false;
    // One byte of the redirected keyboard, or its end.
    bool keyboardByte = false;
    uint8_t byte = 0;
    bool keyboardEnded = false;
};

// `terminalFd` and `keyboardFd` may be -1 for none. Returns at the first
// input, at a signal, or after `timeoutMs`.
InputReady waitForInputBytes(int terminalFd, int keyboardFd, int timeoutMs);

}  // namespace pc::term

#endif
