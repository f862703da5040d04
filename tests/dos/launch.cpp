// LAUNCH.COM: runs another DOS program under a watch of INT 21h, and plays
// the parts of DOS and the BIOS that DOSBox does not: a Ctrl-C found by a
// console call, a Ctrl-Break, a critical error on a file.
//   LAUNCH [OPTIONS] PROGRAM.COM [ARGUMENTS...]
//   /W:FILE  before each key read (AH = 07h) append a snapshot of the page
//            (snapshot.h) to FILE
//   /R:FILE  write "STATUS TYPE" to FILE: the program's exit status and how
//            it ended (DOS function 4Dh: 0 normal, 1 Ctrl-C, 2 critical
//            error), or "exec ERROR" when DOS did not start it
//   /2:FILE  the program's standard error goes to FILE
//   /V:FILE  write the vector table as it was just before the program and
//            just after it, 2048 bytes
//   /M:KIB   leave the program only about KIB KiB of memory
//   /K:KEYS  type KEYS into the emptied BIOS keyboard buffer first ('^' is
//            Ctrl-C, '~' is Ctrl-2, the extended key 00h 03h); what is
//            left of them afterwards is dropped
//   /C:N     a Ctrl-C at the Nth input-status call (AH = 0Bh), as DOS's
//            check finds one: "^C" and a line end echoed, then INT 23h
//   /B:N     a Ctrl-Break at the Nth console call (AH = 0Bh or 07h): INT 1Bh,
//            as the BIOS keyboard handler raises it
//   /E:N     a critical error, drive not ready, at the Nth open (3Dh) or
//            read of a file (3Fh, handle 5 or above): INT 24h, then what
//            DOS does with the answer (Fail: the call fails with 53h; Abort:
//            INT 23h; Retry, Ignore: the call goes on)
//   /F:1     answer as DOS before 3.1, which knows no Fail and takes it for
//            Abort
// While the program runs, INT 23h and 24h are stand-ins for the system's
// handlers: one ends the program at once, the other asks the user, so it
// shows "Abort, Retry, Fail?" and answers Abort.
// LAUNCH exits with the program's status, or 101 when DOS did not start it.
#include "pc/dos/dos.h"
#include "pc/dos/exec.h"
#include "pc/dos/startup.h"
#include "tests/dos/dos_output.h"
#include "tests/dos/snapshot.h"

extern "C" {
// Shared with the handlers below; all in the one segment of a .COM program.
uint8_t launchShot[dostest::kSnapshotBytes];
uint16_t launchShotHandle = 0xFFFF;
uint16_t launchShotSegment;  // the page's, chosen before the program runs
uint16_t launchCtrlCAt, launchBreakAt, launchErrorAt;
uint16_t launchStatusCalls, launchConsoleCalls, launchFileCalls;
uint16_t launchOldVector[2];  // offset, segment
uint8_t launchDeviceHeader[18];
uint8_t launchAnswer;
uint8_t launchNoFail;
void launchWatch();
void launchSystemCritical();
void launchSystemCtrlC();
}

// Entered as INT 21h by the launched program, with its registers. Real-mode
// code of our own, written for the 16-bit processor as it is. Calls to DOS
// from here go to the old vector, as INT would, with DS our own.
asm(".text\n"
    ".code16\n"
    "launchWatch:\n"
    "  cmpb $0x0B, %ah\n"
    "  je 20f\n"
    "  cmpb $0x07, %ah\n"
    "  je 30f\n"
    "  cmpb $0x3D, %ah\n"
    "  je 40f\n"
    "  cmpb $0x3F, %ah\n"
    "  jne 99f\n"
    "  cmpw $5, %bx\n"
    "  jae 40f\n"
    "99:\n"
    "  ljmp *%cs:launchOldVector\n"

    // Input status: perhaps a Ctrl-C, then the console-call count.
    "20:\n"
    "  incw %cs:launchStatusCalls\n"
    "  pushw %ax\n"
    "  movw %cs:launchStatusCalls, %ax\n"
    "  cmpw %cs:launchCtrlCAt, %ax\n"
    "  popw %ax\n"
    "  jne 50f\n"
    "  cmpw $0, %cs:launchCtrlCAt\n"  // not asked for: the count went round
    "  je 50f\n"
    "  pushaw\n"
    "  movw $0x0E5E, %ax\n"  // "^C", CR, LF through the BIOS teletype
    "  xorw %bx, %bx\n"
    "  int $0x10\n"
    "  movb $0x43, %al\n"
    "  int $0x10\n"
    "  movb $0x0D, %al\n"
    "  int $0x10\n"
    "  movb $0x0A, %al\n"
    "  int $0x10\n"
    "  popaw\n"
    "  int $0x23\n"  // a handler that returns restarts the call
    "  jmp 50f\n"

    // Key read: the snapshot first.
    "30:\n"
    "  cmpw $0xFFFF, %cs:launchShotHandle\n"
    "  je 50f\n"
    "  pushw %ds\n"
    "  pushw %es\n"
    "  pushaw\n"
    "  cld\n"
    "  pushw %cs\n"
    "  popw %es\n"
    "  movw $launchShot, %di\n"
    "  movw %cs:launchShotSegment, %ax\n"
    "  movw %ax, %ds\n"
    "  xorw %si, %si\n"
    "  movw $2000, %cx\n"
    "  rep movsw\n"
    "  movw $0x40, %ax\n"
    "  movw %ax, %ds\n"
    "  movb 0x49, %al\n"  // mode
    "  stosb\n"
    "  movw 0x50, %ax\n"  // cursor column, row
    "  stosw\n"
    "  movw 0x60, %ax\n"  // cursor end line, start line
    "  stosw\n"
    "  pushw %cs\n"
    "  popw %ds\n"
    "  movb $0x40, %ah\n"
    "  movw launchShotHandle, %bx\n"
    "  movw $4005, %cx\n"  // kSnapshotBytes
    "  movw $launchShot, %dx\n"
    "  pushfw\n"
    "  lcallw *%cs:launchOldVector\n"
    "  popaw\n"
    "  popw %es\n"
    "  popw %ds\n"

    // Any console call: perhaps a Ctrl-Break.
    "50:\n"
    "  incw %cs:launchConsoleCalls\n"
    "  pushw %ax\n"
    "  movw %cs:launchConsoleCalls, %ax\n"
    "  cmpw %cs:launchBreakAt, %ax\n"
    "  popw %ax\n"
    "  jne 99b\n"
    "  cmpw $0, %cs:launchBreakAt\n"  // not asked for: the count went round
    "  je 99b\n"
    "  int $0x1B\n"
    "  jmp 99b\n"

    // Open or read of a file: perhaps a critical error.
    "40:\n"
    "  incw %cs:launchFileCalls\n"
    "  pushw %ax\n"
    "  movw %cs:launchFileCalls, %ax\n"
    "  cmpw %cs:launchErrorAt, %ax\n"
    "  popw %ax\n"
    "  jne 99b\n"
    "  cmpw $0, %cs:launchErrorAt\n"  // not asked for: the count went round
    "  je 99b\n"
    "  pushw %bp\n"
    "  pushw %si\n"
    "  pushw %di\n"
    "  pushw %ax\n"
    "  movw $0x3E02, %ax\n"  // a read of the data area of C:; Fail,
    "  movw $0x0002, %di\n"  // Retry and Ignore allowed; not ready
    "  movw %cs, %bp\n"
    "  movw $launchDeviceHeader, %si\n"
    "  int $0x24\n"
    "  movb %al, %cs:launchAnswer\n"
    "  popw %ax\n"
    "  popw %di\n"
    "  popw %si\n"
    "  popw %bp\n"
    "  cmpb $3, %cs:launchAnswer\n"
    "  jne 43f\n"
    "  cmpb $0, %cs:launchNoFail\n"  // DOS before 3.1 takes Fail for Abort
    "  je 41f\n"
    "  movb $2, %cs:launchAnswer\n"
    "43:\n"
    "  cmpb $2, %cs:launchAnswer\n"
    "  je 42f\n"
    "  jmp 99b\n"
    "41:\n"  // Fail: carry set, AX = 53h
    "  pushw %bp\n"
    "  movw %sp, %bp\n"
    "  orw $1, 6(%bp)\n"
    "  popw %bp\n"
    "  movw $0x53, %ax\n"
    "  iret\n"
    "42:\n"  // Abort: through INT 23h, then the end
    "  int $0x23\n"
    "  movw $0x4C00, %ax\n"
    "  jmp 99b\n"

    // The system's Ctrl-C handler ends the program at once. (DOSBox's own
    // expects never to be called: it is an INT 20h in COMMAND's PSP.)
    "launchSystemCtrlC:\n"
    "  movw $0x4C00, %ax\n"
    "  jmp 99b\n"

    // The system's critical-error handler, which would wait for an answer.
    "launchSystemCritical:\n"
    "  pushaw\n"
    "  pushw %ds\n"
    "  pushw %cs\n"
    "  popw %ds\n"
    "  movw $launchPrompt, %si\n"
    "  xorw %bx, %bx\n"
    "60:\n"
    "  lodsb\n"
    "  testb %al, %al\n"
    "  jz 61f\n"
    "  movb $0x0E, %ah\n"
    "  int $0x10\n"
    "  jmp 60b\n"
    "61:\n"
    "  popw %ds\n"
    "  popaw\n"
    "  movb $2, %al\n"
    "  iret\n"
    "launchPrompt:\n"
    "  .asciz \"Abort, Retry, Fail?\"\n"
    ".code16gcc\n");

namespace {

uint8_t vectors[2][1024];

uint16_t ourSegment() {
    uint16_t segment;
    asm("movw %%cs, %0" : "=r"(segment));
    return segment;
}

uint16_t nearOffset(const void* p) { return static_cast<uint16_t>(reinterpret_cast<uintptr_t>(p)); }

uint16_t entryOffset(void (*entry)()) { return nearOffset(reinterpret_cast<const void*>(entry)); }

bool dos(pc::Registers& regs) { return pc::dos::dosCall(regs); }

void setVector(uint8_t vector, uint16_t offset, uint16_t segment) {
    // INT 21h AH = 25h takes the handler in DS:DX.
    asm volatile(
        "pushw %%ds\n\t"
        "movw %w1, %%ds\n\t"
        "int $0x21\n\t"
        "popw %%ds"
        :
        : "a"(static_cast<uint16_t>(0x2500 | vector)), "r"(segment), "d"(offset)
        : "memory");
}

void getVector(uint8_t vector, uint16_t* offset, uint16_t* segment) {
    uint16_t ax = static_cast<uint16_t>(0x3500 | vector);
    asm volatile("pushw %%es\n\tint $0x21\n\tmovw %%es, %w0\n\tpopw %%es"
                 : "=r"(*segment), "+a"(ax), "=b"(*offset)
                 :
                 : "memory");
}

void copyVectorTable(uint8_t* out) {
    for (uint16_t i = 0; i < 1024; ++i) out[i] = pc::dos::farByte(0, i);
}

uint16_t number(const char* text) {
    uint16_t n = 0;
    for (; *text >= '0' && *text <= '9'; ++text) n = static_cast<uint16_t>(n * 10 + (*text - '0'));
    return n;
}

// "NNN" for n into out; returns the end.
char* putNumber(char* out, uint16_t n) {
    char digits[6];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + n % 10);
        n = static_cast<uint16_t>(n / 10);
    } while (n != 0);
    while (count > 0) *out++ = digits[--count];
    return out;
}

void writeResult(const char* name, const char* word, uint16_t first, uint16_t second, bool both) {
    char text[32];
    char* p = text;
    while (*word != '\0') *p++ = *word++;
    p = putNumber(p, first);
    if (both) {
        *p++ = ' ';
        p = putNumber(p, second);
    }
    *p++ = '\r';
    *p++ = '\n';
    dostest::writeWholeFile(name, text, static_cast<uint16_t>(p - text));
}

uint16_t createFile(const char* name) {
    pc::Registers regs;
    regs.setAh(0x3C);
    regs.dx = nearOffset(name);
    return dos(regs) ? 0xFFFF : regs.ax;
}

void closeHandle(uint16_t handle) {
    pc::Registers regs;
    regs.setAh(0x3E);
    regs.bx = handle;
    dos(regs);
}

// Handle `to` becomes a copy of `from` (AH = 46h).
void forceDuplicate(uint16_t from, uint16_t to) {
    pc::Registers regs;
    regs.setAh(0x46);
    regs.bx = from;
    regs.cx = to;
    dos(regs);
}

uint16_t duplicate(uint16_t handle) {
    pc::Registers regs;
    regs.setAh(0x45);
    regs.bx = handle;
    return dos(regs) ? 0xFFFF : regs.ax;
}

// Whatever the BIOS keyboard buffer holds is dropped: the head moves to the
// tail.
void clearKeys() {
    asm volatile(
        "pushfw\n\tcli\n\tpushw $0x40\n\tpopw %%gs\n\t"
        "movw %%gs:0x1C, %%ax\n\tmovw %%ax, %%gs:0x1A\n\tpopfw"
        :
        :
        : "ax", "memory");
}

void typeKeys(const char* keys) {
    clearKeys();
    for (; *keys != '\0'; ++keys) {
        pc::Registers regs;
        regs.setAh(0x05);  // store a keystroke in the BIOS buffer
        regs.cx = *keys == '^' ? 0x2E03 : *keys == '~' ? 0x0300 : static_cast<uint8_t>(*keys);
        asm volatile("int $0x16" : "+a"(regs.ax), "+c"(regs.cx) : : "memory", "cc");
    }
}

// A block of all the memory but about `kib` KiB, so the program gets the
// rest; its segment, or 0.
uint16_t leaveOnly(uint16_t kib) {
    pc::Registers regs;
    regs.setAh(0x48);
    regs.bx = 0xFFFF;
    dos(regs);  // fails, with the largest block in BX
    uint16_t want = static_cast<uint16_t>(kib * 64);
    if (regs.bx <= want) return 0;
    uint16_t filler = static_cast<uint16_t>(regs.bx - want - 1);
    regs = {};
    regs.setAh(0x48);
    regs.bx = filler;
    return dos(regs) ? 0 : regs.ax;
}

void release(uint16_t segment) {
    uint16_t ax = 0x4900;
    asm volatile("pushw %%es\n\tmovw %w1, %%es\n\tint $0x21\n\tpopw %%es"
                 : "+a"(ax)
                 : "r"(segment)
                 : "memory", "cc");
}

}  // namespace

int programMain(int argc, char* argv[]) {
    const char* shots = nullptr;
    const char* result = nullptr;
    const char* errors = nullptr;
    const char* vectorFile = nullptr;
    const char* keys = nullptr;
    uint16_t memory = 0;
    int first = 1;
    for (; first < argc && argv[first][0] == '/' && argv[first][1] != '\0' && argv[first][2] == ':';
         ++first) {
        const char* value = argv[first] + 3;
        switch (argv[first][1] | 0x20) {
        case 'w': shots = value; break;
        case 'r': result = value; break;
        case '2': errors = value; break;
        case 'v': vectorFile = value; break;
        case 'k': keys = value; break;
        case 'm': memory = number(value); break;
        case 'c': launchCtrlCAt = number(value); break;
        case 'b': launchBreakAt = number(value); break;
        case 'e': launchErrorAt = number(value); break;
        case 'f': launchNoFail = static_cast<uint8_t>(number(value)); break;
        default: return 100;
        }
    }
    if (first >= argc) return 100;
    pc::dos::keepOnlyOwnSegment();
    uint16_t segment = ourSegment();

    if (shots != nullptr) launchShotHandle = createFile(shots);
    launchShotSegment = dostest::pageSegment();
    uint16_t savedError = 0xFFFF;
    if (errors != nullptr) {
        uint16_t file = createFile(errors);
        savedError = duplicate(2);
        forceDuplicate(file, 2);
        closeHandle(file);
    }
    if (keys != nullptr) typeKeys(keys);
    uint16_t filler = memory != 0 ? leaveOnly(memory) : 0;

    uint16_t oldCtrlC[2], oldCritical[2];
    getVector(0x23, &oldCtrlC[0], &oldCtrlC[1]);
    getVector(0x24, &oldCritical[0], &oldCritical[1]);
    getVector(0x21, &launchOldVector[0], &launchOldVector[1]);
    setVector(0x23, entryOffset(launchSystemCtrlC), segment);
    setVector(0x24, entryOffset(launchSystemCritical), segment);
    setVector(0x21, entryOffset(launchWatch), segment);
    copyVectorTable(vectors[0]);
    uint16_t failed = pc::dos::execute(argv[first], argv + first + 1, argc - first - 1);
    copyVectorTable(vectors[1]);
    setVector(0x21, launchOldVector[0], launchOldVector[1]);
    setVector(0x24, oldCritical[0], oldCritical[1]);
    setVector(0x23, oldCtrlC[0], oldCtrlC[1]);

    // Keys a program ended before reading are not the next one's.
    if (keys != nullptr) clearKeys();
    if (filler != 0) release(filler);
    if (savedError != 0xFFFF) {
        forceDuplicate(savedError, 2);
        closeHandle(savedError);
    }
    if (launchShotHandle != 0xFFFF) closeHandle(launchShotHandle);
    if (vectorFile != nullptr) dostest::writeWholeFile(vectorFile, vectors, sizeof vectors);
    if (failed != 0) {
        if (result != nullptr) writeResult(result, "exec ", failed, 0, false);
        return 101;
    }
    pc::Registers regs;
    regs.setAh(0x4D);
    dos(regs);
    if (result != nullptr) writeResult(result, "", regs.al(), regs.ah(), true);
    return regs.al();
}
