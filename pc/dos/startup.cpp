// The start of every .COM program: DOS enters at 100h with CS = DS = ES =
// SS = the PSP's segment and SP at the top of what the program may use
// (FFFEh when a whole segment is free). The stub sets a 32-bit stack pointer
// for GCC's code, clears .bss, runs the global constructors, splits the
// command tail into arguments (argv[0] is the program's path, from the
// environment) and ends with the program's status.
#include <stdint.h>

#include "pc/dos/dos.h"
#include "pc/dos/startup.h"

extern "C" {
// Set by the linker script.
extern uint8_t __bss_start[];
extern uint8_t __bss_end[];
extern uint8_t __program_end[];
extern uint8_t __psp[];
typedef void (*Constructor)();
extern Constructor __init_array_start[];
extern Constructor __init_array_end[];
[[noreturn]] void dosStart();
void* memset(void*, int, unsigned);
}

// GCC addresses the stack through ESP, so its upper half must be zero. The
// top is rounded down inside the segment, which also covers an SP of 0 (a
// whole segment, from a DOS that leaves nothing pushed).
asm(".section .text.entry, \"ax\"\n"
    ".globl _start\n"
    "_start:\n"
    "  cld\n"
    "  decw %sp\n"
    "  andw $-4, %sp\n"
    "  movzwl %sp, %esp\n"
    "  calll dosStart\n"
    ".previous\n");

namespace {

constexpr uint16_t kStackBytes = 6144;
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

extern "C" void dosStart() {
    memset(__bss_start, 0, static_cast<unsigned>(__bss_end - __bss_start));
    uintptr_t stackTop;
    asm volatile("movl %%esp, %0" : "=r"(stackTop));
    uintptr_t programEnd = reinterpret_cast<uintptr_t>(__program_end);
    if (stackTop < programEnd + kStackBytes) {
        static const char kMessage[] = "not enough memory\r\n$";
        pc::Registers regs;
        regs.setAh(0x09);
        regs.dx = static_cast<uint16_t>(reinterpret_cast<uintptr_t>(kMessage));
        pc::dos::dosCall(regs);
        pc::dos::exitProgram(255);
    }
    pc::dos::initHeap(programEnd, stackTop - kStackBytes);
    for (Constructor* c = __init_array_start; c != __init_array_end; ++c) (*c)();
    findProgramName();
    int argc = splitCommandTail();
    pc::dos::exitProgram(static_cast<uint8_t>(programMain(argc, arguments)));
}
