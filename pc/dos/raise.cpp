#include "pc/dos/dos.h"
#include "pc/dos/handlers.h"
#include "pc/dos/interrupt.h"
#include "pc/dos/put_back.h"

namespace pc::dos {

namespace {

constexpr uint8_t kMouseVector = 0x33;
constexpr uint8_t kIret = 0xCF;
constexpr uint8_t kReadKey = 0x07;
constexpr uint8_t kCtrlC = 0x03;

// The last key read was 00h, so the next byte is an extended key's scan
// code: Ctrl-2's is 03h.
bool scanCodeNext;

// A handler is there when its vector is set and does not point at a bare
// IRET, which some DOS versions leave in the mouse vector.
bool handlerPresent(uint8_t vector) {
    uint16_t offset = farWord(0, static_cast<uint16_t>(vector * 4));
    uint16_t segment = farWord(0, static_cast<uint16_t>(vector * 4 + 2));
    if (offset == 0 && segment == 0) return false;
    return farByte(segment, offset) != kIret;
}

// Any other vector: the flags, CS and IP pushed as INT would push them,
// interrupts off, and a far call through the vector table.
void callThroughVector(uint8_t vector, Registers& regs) {
    uint16_t slot = static_cast<uint16_t>(vector * 4);
    asm volatile(
        "pushw $0\n\t"
        "popw %%gs\n\t"
        "pushfw\n\t"
        "cli\n\t"
        "lcallw *%%gs:(%%si)"
        : "+a"(regs.ax), "+b"(regs.bx), "+c"(regs.cx), "+d"(regs.dx), "+S"(slot)
        :
        : "memory", "edi", "cc");
}

}  // namespace

void raise(uint8_t vector, Registers& regs) {
    switch (vector) {
    case 0x10:
        displayChanged = true;
        asm volatile("int $0x10"
                     : "+a"(regs.ax), "+b"(regs.bx), "+c"(regs.cx), "+d"(regs.dx)
                     :
                     : "memory", "esi", "edi", "cc");
        return;
    case 0x21: {
        uint8_t function = regs.ah();
        dosCall(regs);
        // DOS makes no Ctrl-C check in the unechoed read, so a Ctrl-C typed
        // there comes as a key: from the keyboard it ends the program as the
        // Ctrl-C DOS finds elsewhere does, from a redirected file it is a key.
        if (function == kReadKey) {
            bool scanCode = scanCodeNext;
            uint8_t key = regs.al();
            scanCodeNext = !scanCode && key == 0;
            if (!scanCode && key == kCtrlC &&
                (deviceInformation(0) & (kIsDevice | kConsoleInput)) == (kIsDevice | kConsoleInput))
                endOnBreak();
        }
        if (dosBreakPending != 0) endOnBreak();
        return;
    }
    case kMouseVector:
        if (!handlerPresent(kMouseVector)) {
            // As the emulated PC answers with no driver: nothing happened.
            if (regs.ax == 3 || regs.ax == 5 || regs.ax == 6)
                regs.ax = regs.bx = regs.cx = regs.dx = 0;
            return;
        }
        noteMouseRequest(regs.ax);
        asm volatile("int $0x33"
                     : "+a"(regs.ax), "+b"(regs.bx), "+c"(regs.cx), "+d"(regs.dx)
                     :
                     : "memory", "esi", "edi", "cc");
        return;
    default:
        if (handlerPresent(vector)) callThroughVector(vector, regs);
        return;
    }
}

}  // namespace pc::dos
