// Reads and writes of the terminal's descriptor, which is non-blocking so a
// read never waits: input the kernel dropped between a wake-up and its read
// (a Ctrl-Z flushes the queue) means "nothing yet", not a read that waits in
// the shell's modes. Every call here is async-signal-safe, so the handlers
// that put the terminal back use them too.
#ifndef PC_TERMINAL_TERMINAL_IO_H
#define PC_TERMINAL_TERMINAL_IO_H

#include <cstddef>

namespace pc::term {

// Writes it all, waiting for room when the terminal is slow to take it.
// False when the terminal is gone.
bool writeToTerminal(int fd, const char* bytes, size_t size);

}  // namespace pc::term

#endif
