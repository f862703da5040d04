// The Ctrl-C, Ctrl-Break and critical-error handlers of every DOS program.
//
// DOS calls INT 23h when it finds a Ctrl-C during a console call; without
// a handler of ours the default one ends the program on the spot, with the
// page drawn over and the cursor hidden. Ours puts everything back and ends
// with status 130. DOS allows any INT 21h call in that handler.
//
// The BIOS calls INT 1Bh from the keyboard interrupt on Ctrl-Break, where
// DOS may be busy: ours only notes it (and passes it on, so DOS sees the
// break too); the program's next console call through the seam ends it.
// DOS puts INT 22h-24h back from the PSP when a program ends, not INT 1Bh.
//
// INT 24h is asked how to go on after a critical error (drive not ready, a
// disk taken out): ours answers Fail, so the call fails as any read or open
// does and the program says so, rather than leaving the user at DOS's
// "Abort, Retry, Fail?" over its page. DOS before 3.1 knows no Fail and
// turns it into Abort, which ends the program through INT 23h: ours, so the
// page still comes back, with status 130.
#include "pc/dos/handlers.h"

#include "pc/dos/dos.h"
#include "pc/dos/put_back.h"

extern "C" {
volatile uint8_t dosBreakPending;
uint8_t dosEnding;
uint32_t dosBreakStack;
uint8_t dosCriticalError;
uint32_t dosOldBreakKey;  // where a Ctrl-Break goes on to
void dosCtrlCEntry();
void dosBreakKeyEntry();
void dosCriticalEntry();
[[noreturn]] void dosCtrlC() { pc::dos::endOnBreak(); }
}

// Entered by INT, on whatever stack and with whatever DS the interrupted
// code had: 16-bit code of our own, which reaches our data through CS.
asm(".text\n"
    ".code16\n"
    "dosCtrlCEntry:\n"
    // A Ctrl-C during the put-back: DOS goes on with the call it was in.
    "  cmpb $0, %cs:dosEnding\n"
    "  jne 1f\n"
    "  cli\n"
    "  movw %cs, %ax\n"
    "  movw %ax, %ds\n"
    "  movw %ax, %es\n"
    "  movw %ax, %ss\n"
    "  movl dosBreakStack, %esp\n"
    "  sti\n"
    "  cld\n"
    "  calll dosCtrlC\n"
    "1:\n"
    "  iret\n"
    "dosBreakKeyEntry:\n"
    "  movb $1, %cs:dosBreakPending\n"
    "  ljmp *%cs:dosOldBreakKey\n"
    // DI's low byte counts the critical errors from DOS's code 13h.
    "dosCriticalEntry:\n"
    "  movw %di, %ax\n"
    "  addb $0x13, %al\n"
    "  movb %al, %cs:dosCriticalError\n"
    "  movb $3, %al\n"
    "  iret\n"
    ".code16gcc\n");

namespace pc::dos {

namespace {

constexpr uint8_t kBreakKeyVector = 0x1B;
constexpr uint8_t kCtrlCVector = 0x23;
constexpr uint8_t kCriticalVector = 0x24;
constexpr uint8_t kVectors[] = {kBreakKeyVector, kCtrlCVector, kCriticalVector};

// Ours before installHandlers and after restoreVectors, the ones found in
// between: each is offset and segment, as in the vector table.
uint32_t swappedVectors[3];

// An exchange with the table, each with interrupts off, rather than DOS's
// calls: a Ctrl-C check in DOS's set-vector call must not reach a handler
// half put back.
void swapVectors() {
    for (int i = 0; i < 3; ++i) {
        asm volatile(
            "pushfw\n\t"
            "cli\n\t"
            "pushw $0\n\t"
            "popw %%gs\n\t"
            "xchgl %0, %%gs:(%%bx)\n\t"
            "popfw"
            : "+r"(swappedVectors[i])
            : "b"(static_cast<uint16_t>(kVectors[i] * 4))
            : "memory");
    }
}

void (*const kEntries[])() = {dosBreakKeyEntry, dosCtrlCEntry, dosCriticalEntry};

}  // namespace

void installHandlers(uint32_t stackTop) {
    dosBreakStack = stackTop;
    uint16_t segment;
    asm("movw %%cs, %0" : "=r"(segment));
    for (int i = 0; i < 3; ++i) {
        swappedVectors[i] = static_cast<uint32_t>(segment) << 16 |
                            static_cast<uint16_t>(reinterpret_cast<uintptr_t>(kEntries[i]));
    }
    swapVectors();
    dosOldBreakKey = swappedVectors[0];
}

void restoreVectors() { swapVectors(); }

uint16_t lastCriticalError() { return dosCriticalError; }

}  // namespace pc::dos
