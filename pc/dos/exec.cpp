#include "pc/dos/exec.h"

#include "pc/dos/dos.h"

extern "C" {
uint32_t execSavedStack[2];  // ESP, SS across the EXEC call
}

namespace pc::dos {

namespace {

struct ExecBlock {
    uint16_t environment;  // 0: a copy of ours
    uint16_t tailOffset;
    uint16_t tailSegment;
    uint16_t fcb1Offset;
    uint16_t fcb1Segment;
    uint16_t fcb2Offset;
    uint16_t fcb2Segment;
};

char tail[128];
ExecBlock block;

uint16_t ourSegment() {
    uint16_t segment;
    asm("movw %%cs, %0" : "=r"(segment));
    return segment;
}

uint16_t nearOffset(const void* p) { return static_cast<uint16_t>(reinterpret_cast<uintptr_t>(p)); }

}  // namespace

void keepOnlyOwnSegment() {
    Registers regs;
    regs.setAh(0x4A);
    regs.bx = 0x1000;
    dosCall(regs);
}

// DOS may return with any register changed but CS and IP, so the stack is
// put back from memory.
uint16_t execute(const char* program, char* const* args, int count) {
    // A tail holds at most 126 characters before its CR: the rest is cut.
    uint8_t length = 0;
    for (int i = 0; i < count && length < 126; ++i) {
        tail[1 + length++] = ' ';
        for (const char* p = args[i]; *p != '\0' && length < 126; ++p) tail[1 + length++] = *p;
    }
    tail[0] = static_cast<char>(length);
    tail[1 + length] = '\r';
    const uint16_t segment = ourSegment();
    block = {0, nearOffset(tail), segment, 0x5C, segment, 0x6C, segment};
    uint16_t result;
    asm volatile(
        "pushl %%ebp\n\t"
        "pushw %%ds\n\t"
        "pushw %%es\n\t"
        "movl %%esp, %%cs:execSavedStack\n\t"
        "movw %%ss, %%cs:execSavedStack+4\n\t"
        "movw $0x4B00, %%ax\n\t"
        "int $0x21\n\t"
        "jc 1f\n\t"
        "xorw %%ax, %%ax\n"
        "1:\n\t"
        "cli\n\t"
        "movw %%cs:execSavedStack+4, %%ss\n\t"
        "movl %%cs:execSavedStack, %%esp\n\t"
        "sti\n\t"
        "popw %%es\n\t"
        "popw %%ds\n\t"
        "popl %%ebp\n\t"
        : "=a"(result)
        : "d"(nearOffset(program)), "b"(nearOffset(&block))
        : "memory", "ecx", "esi", "edi", "cc");
    return result;
}

}  // namespace pc::dos
