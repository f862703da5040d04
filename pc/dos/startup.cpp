// The start of every .COM program: DOS enters at 100h with CS = DS = ES =
// SS = the PSP's segment. The stub puts a 32-bit stack pointer for GCC's
// code at the top of the program's memory block, clears .bss, takes over
// the Ctrl-C, Ctrl-Break and critical-error vectors, runs the global
// constructors, splits the command tail into arguments (argv[0] is the
// program's path, from the environment) and ends with the program's status
// once buffered standard output is written.
#include "pc/dos/startup.h"

#include <stdint.h>

#include "console/console.h"
#include "pc/dos/dos.h"
#include "pc/dos/handlers.h"
#include "pc/dos/put_back.h"

extern "C" {
// Set by the linker script.
extern uint8_t __bss_start[];
extern uint8_t __bss_end[];
extern uint8_t __program_end[];
extern uint8_t __memory_needed[];
extern uint8_t __psp[];
typedef void (*Constructor)();
extern Constructor __init_array_start[];
extern Constructor __init_array_end[];
[[noreturn]] void dosStart(uint32_t blockEnd);
[[noreturn]] void dosTooLittleMemory();
void* memset(void*, int, unsigned);
}

// The block DOS gave the program ends where PSP offset 2 says, which may be
// well short of the 64 KiB that SP suggests (DOSBox sets SP to FFFEh in any
// block). The stack goes at the block's end, or, when the block cannot hold
// the program and its stack, into the PSP's command tail for as long as it
// takes to say so. GCC addresses the stack through ESP, so its upper half
// must be zero; interrupts stay off until SP lies inside the block.
asm(".section .text.entry, \"ax\"\n"
    ".globl _start\n"
    "_start:\n"
    "  cli\n"
    "  cld\n"
    "  movw 2, %ax\n"
    "  movw %cs, %dx\n"
    "  subw %dx, %ax\n"
    "  cmpw $0x1000, %ax\n"
    "  jb 1f\n"
    "  movw $0x1000, %ax\n"
    "1:\n"
    "  movzwl %ax, %eax\n"
    "  shll $4, %eax\n"
    "  cmpl $__memory_needed, %eax\n"
    "  jb 2f\n"
    "  leal -4(%eax), %esp\n"
    "  sti\n"
    "  calll dosStart\n"
    "2:\n"
    "  movl $0x100, %esp\n"
    "  sti\n"
    "  calll dosTooLittleMemory\n"
    ".previous\n");

namespace {

constexpr uint16_t kCommandTail = 0x80;
constexpr int kMaxArguments = 40;

constexpr uint16_t kEnvironmentSegment = 0x2C;

char tail[128];
char* arguments[kMaxArguments + 1];
char programName[80];

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// DOS 3 and later put the program's path after the environment's strings,
// the NUL that ends them and a count word; argv[0] is that path, or empty.
void findProgramName() {
    uint16_t environment = *reinterpret_cast<uint16_t*>(__psp + kEnvironmentSegment);
    if (environment == 0) return;
    uint16_t end = 0;  // the NUL after the last string
    if (pc::dos::farByte(environment, 0) != 0) {
        while (end < 0x7FFF && pc::dos::farWord(environment, end) != 0) ++end;
        ++end;
    }
    if (end >= 0x7FFF || pc::dos::farWord(environment, static_cast<uint16_t>(end + 1)) == 0) return;
    uint16_t path = static_cast<uint16_t>(end + 3);
    for (uint16_t n = 0; n < sizeof programName - 1; ++n) {
        char c = static_cast<char>(pc::dos::farByte(environment, static_cast<uint16_t>(path + n)));
        if (c == '\0') break;
        programName[n] = c;
    }
}

// The tail is a length byte and up to 127 characters ended by CR; arguments
// are the runs between blanks.
int splitCommandTail() {
    uint8_t length = __psp[kCommandTail];
    if (length > 126) length = 126;
    for (uint8_t i = 0; i < length; ++i) tail[i] = static_cast<char>(__psp[kCommandTail + 1 + i]);
    tail[length] = '\0';
    int count = 0;
    arguments[count++] = programName;
    char* p = tail;
    while (*p != '\0' && *p != '\r' && count < kMaxArguments) {
        if (isBlank(*p)) {
            ++p;
            continue;
        }
        arguments[count++] = p;
        while (*p != '\0' && *p != '\r' && !isBlank(*p)) ++p;
        if (*p == '\0') break;
        *p++ = '\0';
    }
    arguments[count] = nullptr;
    return count;
}

}  // namespace

extern "C" void dosTooLittleMemory() {
    // Nothing is set up: not even .bss is clear, so no vector was taken.
    pc::dos::sayNotEnoughMemory();
    pc::dos::exitProgram(1);
}

extern "C" void dosStart(uint32_t blockEnd) {
    memset(__bss_start, 0, static_cast<unsigned>(__bss_end - __bss_start));
    uintptr_t stackBytes =
        reinterpret_cast<uintptr_t>(__memory_needed) - reinterpret_cast<uintptr_t>(__program_end);
    pc::dos::initHeap(reinterpret_cast<uintptr_t>(__program_end), blockEnd - stackBytes);
    pc::dos::saveDisplay();
    pc::dos::installHandlers(blockEnd - 4);
    for (Constructor* c = __init_array_start; c != __init_array_end; ++c) (*c)();
    findProgramName();
    int argc = splitCommandTail();
    int status = programMain(argc, arguments);
    // As at a Linux program's exit: what the buffer still holds is written.
    flushOutput();
    pc::dos::endProgram(static_cast<uint8_t>(status));
}
