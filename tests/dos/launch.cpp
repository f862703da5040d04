// LAUNCH.COM: runs another DOS program and photographs the page each time
// that program reads a key.
//   LAUNCH PROGRAM.COM [ARGUMENTS...]
// While the program runs, an INT 21h handler of ours copies the page and the
// BIOS cursor state (a snapshot, as snapshot.h lays it out) before every
// AH = 07h request, then passes the request on to DOS. Afterwards the
// snapshots are written as W01.BIN, W02.BIN ... and LAUNCH exits with the
// program's status, so the real .COM program is what the test sees.
#include "pc/dos/dos.h"
#include "pc/dos/startup.h"
#include "tests/dos/dos_output.h"
#include "tests/dos/snapshot.h"

constexpr uint16_t kMaxShots = 9;

extern "C" {
// Shared with the handler below; all in the one segment of a .COM program.
uint8_t launchShots[kMaxShots][dostest::kSnapshotBytes];
uint16_t launchShotCount;
uint16_t launchOldVector[2];  // offset, segment
uint32_t launchSavedStack[2];  // ESP, SS across the EXEC call
void launchWatchKeys();
}

// Entered as INT 21h by the launched program, with its DS and ES. Real-mode
// code of our own, written for the 16-bit processor as it is.
asm(".text\n"
    ".code16\n"
    "launchWatchKeys:\n"
    "  cmpb $0x07, %ah\n"
    "  jne 9f\n"
    "  pushw %ds\n"
    "  pushw %es\n"
    "  pushaw\n"
    "  cld\n"
    "  movw %cs:launchShotCount, %ax\n"
    "  cmpw $9, %ax\n"            // kMaxShots
    "  jae 8f\n"
    "  movw $4005, %dx\n"         // kSnapshotBytes
    "  mulw %dx\n"
    "  addw $launchShots, %ax\n"
    "  movw %ax, %di\n"
    "  pushw %cs\n"
    "  popw %es\n"
    "  movw $0x40, %ax\n"
    "  movw %ax, %ds\n"
    "  movw $0xB800, %ax\n"
    "  cmpb $7, 0x49\n"
    "  jne 1f\n"
    "  movw $0xB000, %ax\n"
    "1:\n"
    "  movw %ax, %ds\n"
    "  xorw %si, %si\n"
    "  movw $2000, %cx\n"
    "  rep movsw\n"
    "  movw $0x40, %ax\n"
    "  movw %ax, %ds\n"
    "  movb 0x49, %al\n"          // mode
    "  stosb\n"
    "  movw 0x50, %ax\n"          // cursor column, row
    "  stosw\n"
    "  movw 0x60, %ax\n"          // cursor end line, start line
    "  stosw\n"
    "8:\n"
    "  incw %cs:launchShotCount\n"
    "  popaw\n"
    "  popw %es\n"
    "  popw %ds\n"
    "9:\n"
    "  ljmp *%cs:launchOldVector\n"
    ".code16gcc\n");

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

void setVector21(uint16_t offset, uint16_t segment) {
    // INT 21h AH = 25h takes the handler in DS:DX.
    asm volatile(
        "pushw %%ds\n\t"
        "movw %w1, %%ds\n\t"
        "int $0x21\n\t"
        "popw %%ds"
        :
        : "a"(static_cast<uint16_t>(0x2521)), "r"(segment), "d"(offset)
        : "memory");
}

// EXEC (INT 21h AX = 4B00h). DOS may return with any register changed but
// CS and IP, so the stack is put back from memory; the status comes from
// AH = 4Dh. Returns -1 when DOS could not start the program.
int execute(const char* program) {
    uint16_t failed;
    asm volatile(
        "pushl %%ebp\n\t"
        "pushw %%ds\n\t"
        "pushw %%es\n\t"
        "movl %%esp, %%cs:launchSavedStack\n\t"
        "movw %%ss, %%cs:launchSavedStack+4\n\t"
        "movw $0x4B00, %%ax\n\t"
        "int $0x21\n\t"
        "sbbw %%ax, %%ax\n\t"
        "cli\n\t"
        "movw %%cs:launchSavedStack+4, %%ss\n\t"
        "movl %%cs:launchSavedStack, %%esp\n\t"
        "sti\n\t"
        "popw %%es\n\t"
        "popw %%ds\n\t"
        "popl %%ebp\n\t"
        : "=a"(failed)
        : "d"(nearOffset(program)), "b"(nearOffset(&block))
        : "memory", "ecx", "esi", "edi", "cc");
    if (failed != 0) return -1;
    pc::Registers regs;
    regs.setAh(0x4D);
    pc::dos::dosCall(regs);
    return regs.al();
}

}  // namespace

int programMain(int argc, char* argv[]) {
    if (argc < 2) return 100;
    // Keep our own 64 KiB, stack and all, and give the rest to the program.
    pc::Registers regs;
    regs.setAh(0x4A);
    regs.bx = 0x1000;
    pc::dos::dosCall(regs);

    uint8_t length = 0;
    for (int i = 2; i < argc; ++i) {
        tail[1 + length++] = ' ';
        for (const char* p = argv[i]; *p != '\0' && length < 125; ++p) tail[1 + length++] = *p;
    }
    tail[0] = static_cast<char>(length);
    tail[1 + length] = '\r';
    uint16_t segment = ourSegment();
    block = {0, nearOffset(tail), segment, 0x5C, segment, 0x6C, segment};

    regs = {};
    regs.ax = 0x3521;  // the vector now, in ES:BX
    asm volatile("pushw %%es\n\tint $0x21\n\tmovw %%es, %w0\n\tpopw %%es"
                 : "=r"(launchOldVector[1]), "+a"(regs.ax), "=b"(launchOldVector[0])
                 :
                 : "memory");
    setVector21(nearOffset(reinterpret_cast<const void*>(launchWatchKeys)), segment);
    int status = execute(argv[1]);
    setVector21(launchOldVector[0], launchOldVector[1]);
    if (status < 0) return 101;

    uint16_t shots = launchShotCount < kMaxShots ? launchShotCount : kMaxShots;
    for (uint16_t i = 0; i < shots; ++i) {
        char name[16];
        dostest::numberedName("W", i + 1, name);
        dostest::writeWholeFile(name, launchShots[i], dostest::kSnapshotBytes);
    }
    // More key reads than room: say so rather than pass a short list.
    if (launchShotCount > kMaxShots) return 102;
    return status;
}
