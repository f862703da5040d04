// The vectors every DOS program takes over for the time it runs: Ctrl-C
// (INT 23h), Ctrl-Break (INT 1Bh) and critical errors (INT 24h).
#ifndef PC_DOS_HANDLERS_H
#define PC_DOS_HANDLERS_H

#include <stdint.h>

extern "C" {
// Set by the Ctrl-Break handler; the next INT 21h call made through the
// seam (the console's) ends the program.
extern volatile uint8_t dosBreakPending;
}

namespace pc::dos {

// Installs the three handlers. `stackTop` is where the Ctrl-C handler puts
// its stack: DOS may call it on any stack, and it never returns.
void installHandlers(uint32_t stackTop);
// Puts the three vectors back as installHandlers found them.
void restoreVectors();
// The DOS error code (13h-1Fh) of the last critical error answered with
// Fail, or 0: DOS then reports only that the call failed (53h).
uint16_t lastCriticalError();

}  // namespace pc::dos

#endif
