// What the DOS side of the seam shares with DOS test tools: the raw
// INT 21h call with its carry flag, far memory through GS, and exit.
// Only freestanding headers may be included.
#ifndef PC_DOS_DOS_H
#define PC_DOS_DOS_H

#include <stdint.h>

#include "pc/pc.h"

namespace pc::dos {

// INT 21h with AX..DX loaded and read back; true when DOS set the carry
// flag, which its file calls use to say AX holds an error code. SI and DI
// are given up because some handlers do not keep them.
inline bool dosCall(Registers& regs) {
    bool carry;
    asm volatile("int $0x21"
                 : "+a"(regs.ax), "+b"(regs.bx), "+c"(regs.cx), "+d"(regs.dx), "=@ccc"(carry)
                 :
                 : "memory", "esi", "edi");
    return carry;
}

// GS is ours alone: GCC never uses it, and ES must stay equal to DS for the
// string instructions GCC inlines.
inline uint8_t farByte(uint16_t segment, uint16_t offset) {
    uint8_t value;
    asm volatile("movw %w1, %%gs\n\tmovb %%gs:(%w2), %0"
                 : "=q"(value)
                 : "r"(segment), "b"(offset)
                 : "memory");
    return value;
}

inline uint16_t farWord(uint16_t segment, uint16_t offset) {
    uint16_t value;
    asm volatile("movw %w1, %%gs\n\tmovw %%gs:(%w2), %0"
                 : "=r"(value)
                 : "r"(segment), "b"(offset)
                 : "memory");
    return value;
}

// Copies `count` words from fromSegment:from to toSegment:to.
inline void copyFarWords(uint16_t toSegment, uint16_t to, uint16_t fromSegment, uint16_t from,
                         uint16_t count) {
    // ES is GCC's, which expects it to equal DS again afterwards.
    asm volatile(
        "pushw %%es\n\t"
        "pushw %%ds\n\t"
        "movw %w3, %%es\n\t"
        "movw %w4, %%ds\n\t"
        "rep movsw\n\t"
        "popw %%ds\n\t"
        "popw %%es"
        : "+D"(to), "+S"(from), "+c"(count)
        : "r"(toSegment), "r"(fromSegment)
        : "memory");
}

// Ends the program with `status` as its exit code (INT 21h, AH = 4Ch).
[[noreturn]] inline void exitProgram(uint8_t status) {
    asm volatile("int $0x21" : : "a"(static_cast<uint16_t>(0x4C00 | status)) : "memory");
    __builtin_unreachable();
}

// IOCTL's device information for a handle (0 when DOS refuses): kIsDevice
// for a character device, and for the console kConsoleInput as well.
uint16_t deviceInformation(uint16_t handle);
constexpr uint16_t kIsDevice = 0x80;
constexpr uint16_t kConsoleInput = 0x01;

// The heap lies between these two addresses of the program's segment.
void initHeap(uintptr_t start, uintptr_t limit);

}  // namespace pc::dos

#endif
