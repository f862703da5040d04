// The seam's far memory on DOS: every access loads GS with the segment.
#include "pc/dos/dos.h"
#include "pc/dos/put_back.h"
#include "pc/pc.h"

namespace pc {

uint8_t peekByte(FarPointer at) { return dos::farByte(at.segment, at.offset); }

uint16_t peekCell(FarPointer at) { return dos::farWord(at.segment, at.offset); }

// The class code writes far memory only on the page.
void pokeByte(FarPointer at, uint8_t value) {
    dos::displayChanged = true;
    asm volatile("movw %w0, %%gs\n\tmovb %2, %%gs:(%w1)"
                 :
                 : "r"(at.segment), "b"(at.offset), "q"(value)
                 : "memory");
}

void pokeCell(FarPointer at, uint16_t value) {
    dos::displayChanged = true;
    asm volatile("movw %w0, %%gs\n\tmovw %w2, %%gs:(%w1)"
                 :
                 : "r"(at.segment), "b"(at.offset), "r"(value)
                 : "memory");
}

}  // namespace pc
