// RUNERR.COM: runs a DOS program with its standard error going to a file,
// which COMMAND.COM's redirections cannot do; scripts/dosbox-run brings the
// file back as the program's messages.
//   RUNERR FILE PROGRAM.COM [ARGUMENTS...]
// RUNERR exits with the program's status, 101 when DOS did not start it and
// 100 when FILE cannot be made or no program is named.
#include "pc/dos/dos.h"
#include "pc/dos/startup.h"

extern "C" {
uint32_t runErrSavedStack[2];  // ESP, SS across the EXEC call
}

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

// Carry set means AX holds DOS's error code.
bool dos(pc::Registers& regs) { return pc::dos::dosCall(regs); }

// EXEC (INT 21h AX = 4B00h). DOS may return with any register changed but
// CS and IP, so the stack is put back from memory. Returns DOS's error code,
// or 0 when the program ran.
uint16_t execute(const char* program) {
    uint16_t result;
    asm volatile(
        "pushl %%ebp\n\t"
        "pushw %%ds\n\t"
        "pushw %%es\n\t"
        "movl %%esp, %%cs:runErrSavedStack\n\t"
        "movw %%ss, %%cs:runErrSavedStack+4\n\t"
        "movw $0x4B00, %%ax\n\t"
        "int $0x21\n\t"
        "jc 1f\n\t"
        "xorw %%ax, %%ax\n"
        "1:\n\t"
        "cli\n\t"
        "movw %%cs:runErrSavedStack+4, %%ss\n\t"
        "movl %%cs:runErrSavedStack, %%esp\n\t"
        "sti\n\t"
        "popw %%es\n\t"
        "popw %%ds\n\t"
        "popl %%ebp\n\t"
        : "=a"(result)
        : "d"(nearOffset(program)), "b"(nearOffset(&block))
        : "memory", "ecx", "esi", "edi", "cc");
    return result;
}

}  // namespace

int programMain(int argc, char* argv[]) {
    if (argc < 3) return 100;
    pc::Registers regs;
    regs.setAh(0x3C);  // create, or empty, the file
    regs.dx = nearOffset(argv[1]);
    if (dos(regs)) return 100;
    const uint16_t file = regs.ax;
    regs = {};
    regs.setAh(0x46);  // handle 2 becomes the file; the child inherits it
    regs.bx = file;
    regs.cx = 2;
    dos(regs);
    regs = {};
    regs.setAh(0x3E);
    regs.bx = file;
    dos(regs);

    // Keep our own 64 KiB, stack and all, and give the rest to the program.
    regs = {};
    regs.setAh(0x4A);
    regs.bx = 0x1000;
    dos(regs);
    uint8_t length = 0;
    for (int i = 3; i < argc; ++i) {
        tail[1 + length++] = ' ';
        for (const char* p = argv[i]; *p != '\0' && length < 125; ++p) tail[1 + length++] = *p;
    }
    tail[0] = static_cast<char>(length);
    tail[1 + length] = '\r';
    const uint16_t segment = ourSegment();
    block = {0, nearOffset(tail), segment, 0x5C, segment, 0x6C, segment};
    if (execute(argv[2]) != 0) return 101;
    regs = {};
    regs.setAh(0x4D);  // the program's exit status
    dos(regs);
    return regs.al();
}
