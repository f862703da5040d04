// Reads and writes of the terminal's descriptor, which is non-blocking so a
// read never waits: input the kernel dropped between a wake-up and its read
// (a Ctrl-Z flushes the queue) means "nothing yet", not a read that waits in
// the shell's modes. Every call here but `typingCanBePushedBack` is
// async-signal-safe, so the handlers that put the terminal back use them too.
#ifndef PC_TERMINAL_TERMINAL_IO_H
#define PC_TERMINAL_TERMINAL_IO_H

#include <termios.h>

#include <cstddef>

#include "pc/terminal/typed_ahead.h"

namespace pc::term {

// Writes it all, waiting for room when the terminal is slow to take it.
// False when the terminal is gone.
bool writeToTerminal(int fd, const char* bytes, size_t size);

// Asks the terminal whether it is all right (a device status report).
// Terminals answer in order, so every report it sent before it obeyed what
// was written before the question comes before the answer.
extern const char kStatusQuery[];

// Reads what the terminal sends up to and including its answer to
// `kStatusQuery`, and not a byte more: what the user types after it belongs
// to whoever reads the terminal next. Mouse reports and the answer are
// dropped, typing goes into `typed`. Gives up after `limitMs` of no answer,
// or at once when the terminal is gone. True when the answer came.
bool dropInputUntilStatusAnswer(int fd, int limitMs, TypedAhead* typed);

// Whether this process may put typing back into its terminal's input
// (TIOCSTI): some systems allow it to the administrator only. Reads /proc:
// not for a signal handler.
bool typingCanBePushedBack();

// Puts `typed`, with what is waiting behind it, back into the terminal's
// input in the order it was typed, for the shell, once the terminal has
// `modes` again (it is typed anew: echoed, edited). A character that would
// raise a signal stays out: it would reach this process, not the shell.
void pushBackTyping(int fd, TypedAhead* typed, const termios& modes);

}  // namespace pc::term

#endif
