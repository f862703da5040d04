// The seam's software interrupts on DOS. Kept alone in its file so a test
// tool can put its own pc::interrupt in front of these.
#include "pc/dos/interrupt.h"

namespace pc {

void interrupt(uint8_t vector, Registers& regs) { dos::raise(vector, regs); }

}  // namespace pc
