// Raising a software interrupt on DOS, for the seam and for test tools that
// watch the requests a program makes.
#ifndef PC_DOS_INTERRUPT_H
#define PC_DOS_INTERRUPT_H

#include "pc/pc.h"

namespace pc::dos {

// INT `vector` with AX..DX; the mouse driver's vector is checked first, so
// with no driver the queries answer nothing pressed or released instead of
// jumping through an empty vector.
void raise(uint8_t vector, Registers& regs);

}  // namespace pc::dos

#endif
