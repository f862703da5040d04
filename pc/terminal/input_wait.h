// Waiting for input without waking the process for nothing: one ppoll that
// sleeps in the kernel until the terminal or the redirected keyboard has
// bytes, a signal comes, or (only when asked) a timeout passes. The caller
// blocks the signals it reacts to before it looks at their flags; the wait
// lets them in, so one that came in between ends the wait at once instead of
// being seen only after the next key.
#ifndef PC_TERMINAL_INPUT_WAIT_H
#define PC_TERMINAL_INPUT_WAIT_H

#include <signal.h>

#include <cstdint>
#include <string>

#include "pc/terminal/redirected_keyboard.h"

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

// `terminalFd` (non-blocking) may be -1 and `keyboard` null for none.
// `timeoutMs` below 0 waits for input or a signal only. `duringWait` is the
// signal mask while asleep.
InputReady waitForInputBytes(int terminalFd, RedirectedKeyboard* keyboard, int timeoutMs,
                             const sigset_t& duringWait);

}  // namespace pc::term

#endif
