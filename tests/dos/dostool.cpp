// DOSTOOL.COM, the DOS side's helper for the tests:
//   DOSTOOL PAINT          paint the start page, cursor to the top left
//   DOSTOOL DUMP FILE      write a snapshot of the page to FILE
//   DOSTOOL NOMOUSE        empty the mouse driver's vector (INT 33h)
//   DOSTOOL IRETMOUSE      point it at a bare IRET, kept in the BIOS data
//                          area's bytes for programs' use (0040:00F0)
//   DOSTOOL TABLE PREFIX   paint the start page, run the Screen table and
//                          write a snapshot at each checkpoint: PREFIX01.BIN ...
//   DOSTOOL PRINT          write the print table to the standard handles
//   DOSTOOL ISDEVICE FILE  write "device" or "file" to FILE: what standard
//                          output is
//   DOSTOOL HEAP           work the heap; the status is the failed check or 0
//   DOSTOOL MEMSIZE        status 0 when INT 12h, raised through the vector
//                          table as any vector but 10h, 21h and 33h is,
//                          reports 640 KiB
//   DOSTOOL CURSOR COL ROW START END
//                          put the cursor at COL, ROW with scan lines START
//                          to END, all in hex
//   DOSTOOL MODE HEX       write HEX into the BIOS's video mode byte, as
//                          an adapter's own BIOS does for a mode of its
//                          own (60h), and nothing else
//   DOSTOOL DOTS           the page full of '.' on attribute 1Eh (a start
//                          page a person can read), cursor at the top left
//   DOSTOOL MCB FILE       walk DOS's memory chain and write each block to
//                          FILE: segment, type ('M' or 'Z'; anything else
//                          ends the walk), owner and size, 8 bytes a block;
//                          after the 'Z', the block that links upper memory
//   DOSTOOL HIDEWAIT       hide the cursor, as a program that never draws on
//                          the page may, and wait for a key
//   DOSTOOL EXHAUST        write a cell of the page, then take memory with a
//                          plain new until there is none, which ends it
//   DOSTOOL TAIL           print a few lines to standard output and leave
//                          them in the buffer for the exit to write
//   DOSTOOL START ARGS...  check what the startup stub did: the status has
//                          bit 0 set when a global constructor did not run,
//                          bit 1 when .bss was not zero, bit 2 when ARGS
//                          were not split as "one", "two", "x", bit 3 when
//                          argv[0] is not the path C:\DOSTOOL.COM; then dirty
//                          .bss for the next run to find
#include "console/console.h"
#include "myscr/myscr.h"
#include "pc/dos/startup.h"
#include "pc/pc.h"
#include "tests/dos/dos_output.h"
#include "tests/dos/heap_check.h"
#include "tests/dos/print_table.h"
#include "tests/dos/screen_table.h"
#include "tests/dos/snapshot.h"

namespace {

// Its value is known only at run time, so only a constructor called from
// .init_array can set it.
struct Constructed {
    Constructed() : mode(static_cast<uint16_t>(pc::peekByte({0x40, 0x49}) + 1)) {}
    uint16_t mode;
};
Constructed constructed;
uint8_t blank[512];

int checkStart(int argc, char* argv[]) {
    int status = 0;
    if (constructed.mode != pc::peekByte({0x40, 0x49}) + 1) status |= 1;
    for (uint8_t b : blank) {
        if (b != 0) status |= 2;
    }
    const char* const kExpected[] = {"START", "one", "two", "x"};
    if (argc != 5 || argv[5] != nullptr) {
        status |= 4;
    } else {
        for (int i = 0; i < 4; ++i) {
            if (!dostest::sameWord(argv[i + 1], kExpected[i])) status |= 4;
        }
    }
    if (!dostest::sameWord(argv[0], "C:\\DOSTOOL.COM")) status |= 8;
    for (uint8_t& b : blank) b = 0xAA;
    return status;
}

const char* tablePrefix = "";
bool tableWritten = true;

void writeCheckpoint(int number) {
    char name[16];
    dostest::numberedName(tablePrefix, number, name);
    tableWritten = dostest::writeSnapshot(name) && tableWritten;
}

uint16_t hexNumber(const char* text) {
    uint16_t n = 0;
    for (; *text != '\0'; ++text) {
        char c = static_cast<char>(*text | 0x20);
        n = static_cast<uint16_t>(n * 16 + (c >= 'a' ? c - 'a' + 10 : c - '0'));
    }
    return n;
}

void setCursor(uint16_t col, uint16_t row, uint16_t start, uint16_t end) {
    pc::Registers regs;
    regs.setAh(0x01);
    regs.setCh(static_cast<uint8_t>(start));
    regs.setCl(static_cast<uint8_t>(end));
    pc::interrupt(0x10, regs);
    regs = {};
    regs.setAh(0x02);
    regs.setDh(static_cast<uint8_t>(row));
    regs.setDl(static_cast<uint8_t>(col));
    pc::interrupt(0x10, regs);
}

struct MemoryBlock {
    uint16_t segment;
    uint8_t type;
    uint8_t unused;
    uint16_t owner;
    uint16_t size;
};

MemoryBlock chain[400];

// The chain as DOS walks it; then, when it ends below 640 KiB, the block
// right after its end, the one that links upper memory to the chain when
// that is linked: a program that runs past the top of its block meets it
// first. (Linking upper memory to walk it all, as a memory lister does,
// breaks DOSBox's chain on a PCjr.)
bool writeMemoryChain(const char* name) {
    uint16_t listSegment, listOffset;
    uint16_t ax = 0x5200;  // the list of lists, in ES:BX
    asm volatile("pushw %%es\n\tint $0x21\n\tmovw %%es, %w0\n\tpopw %%es"
                 : "=r"(listSegment), "+a"(ax), "=b"(listOffset)
                 :
                 : "memory");
    uint16_t segment = pc::peekCell({listSegment, static_cast<uint16_t>(listOffset - 2)});
    uint16_t count = 0;
    while (count < sizeof chain / sizeof chain[0]) {
        MemoryBlock& b = chain[count++];
        b.segment = segment;
        b.type = pc::peekByte({segment, 0});
        b.owner = pc::peekCell({segment, 1});
        b.size = pc::peekCell({segment, 3});
        uint16_t next = static_cast<uint16_t>(segment + b.size + 1);
        if (b.type == 'Z' && next < 0xA000 && next > segment) {
            chain[count++] = {next, pc::peekByte({next, 0}), 0, pc::peekCell({next, 1}),
                              pc::peekCell({next, 3})};
        }
        if (b.type != 'M') break;
        // A chain that goes round or back is broken too.
        if (next <= segment) break;
        segment = next;
    }
    return dostest::writeWholeFile(name, chain, static_cast<uint16_t>(count * sizeof(MemoryBlock)));
}

}  // namespace

int programMain(int argc, char* argv[]) {
    if (argc == 2 && dostest::sameWord(argv[1], "PAINT")) {
        dostest::paintStartPage();
        return 0;
    }
    if (argc == 3 && dostest::sameWord(argv[1], "DUMP"))
        return dostest::writeSnapshot(argv[2]) ? 0 : 1;
    if (argc == 2 && dostest::sameWord(argv[1], "NOMOUSE")) {
        pc::pokeCell({0, 0x33 * 4}, 0);
        pc::pokeCell({0, 0x33 * 4 + 2}, 0);
        return 0;
    }
    if (argc == 2 && dostest::sameWord(argv[1], "IRETMOUSE")) {
        pc::pokeByte({0, 0x4F0}, 0xCF);
        pc::pokeCell({0, 0x33 * 4}, 0x4F0);
        pc::pokeCell({0, 0x33 * 4 + 2}, 0);
        return 0;
    }
    if (argc == 3 && dostest::sameWord(argv[1], "TABLE")) {
        tablePrefix = argv[2];
        dostest::paintStartPage();
        {
            Screen screen;
            dostest::runScreenTable(screen, writeCheckpoint);
        }
        // The state the Screen leaves once it is gone, last.
        writeCheckpoint(dostest::kScreenTableCheckpoints + 1);
        return tableWritten ? 0 : 1;
    }
    if (argc == 2 && dostest::sameWord(argv[1], "HEAP")) return dostest::checkHeap();
    if (argc == 6 && dostest::sameWord(argv[1], "CURSOR")) {
        setCursor(hexNumber(argv[2]), hexNumber(argv[3]), hexNumber(argv[4]), hexNumber(argv[5]));
        return 0;
    }
    if (argc == 3 && dostest::sameWord(argv[1], "MODE")) {
        pc::pokeByte({0x40, 0x49}, static_cast<uint8_t>(hexNumber(argv[2])));
        return 0;
    }
    if (argc == 2 && dostest::sameWord(argv[1], "DOTS")) {
        uint16_t segment = dostest::pageSegment();
        for (uint16_t i = 0; i < 2000; ++i)
            pc::pokeCell({segment, static_cast<uint16_t>(i * 2)}, 0x1E2E);
        setCursor(0, 0, 6, 7);
        return 0;
    }
    if (argc == 3 && dostest::sameWord(argv[1], "MCB")) return writeMemoryChain(argv[2]) ? 0 : 1;
    if (argc == 2 && dostest::sameWord(argv[1], "HIDEWAIT")) {
        pc::Registers regs;
        regs.setAh(0x01);
        regs.cx = 0x2000;
        pc::interrupt(0x10, regs);
        consumeKey();
        return 0;
    }
    if (argc == 2 && dostest::sameWord(argv[1], "EXHAUST")) {
        pc::pokeCell({dostest::pageSegment(), 0}, 0x4F21);
        for (;;) {
            volatile uint8_t* block = new uint8_t[1000];
            block[0] = 1;
        }
    }
    if (argc == 2 && dostest::sameWord(argv[1], "TAIL")) {
        for (int16_t i = 1; i <= 3; ++i) printOut("line %d, held until the exit\n", i);
        printOut("and no line feed");
        return 0;
    }
    if (argc >= 2 && dostest::sameWord(argv[1], "START")) return checkStart(argc, argv);
    if (argc == 2 && dostest::sameWord(argv[1], "MEMSIZE")) {
        pc::Registers regs;
        regs.ax = 0x1234;
        pc::interrupt(0x12, regs);
        return regs.ax == 640 ? 0 : 1;
    }
    if (argc == 2 && dostest::sameWord(argv[1], "PRINT")) return dostest::printTable() ? 0 : 1;
    if (argc == 3 && dostest::sameWord(argv[1], "ISDEVICE")) {
        const char* answer = pc::outputIsDevice() ? "device" : "file";
        uint16_t length = 0;
        while (answer[length] != '\0') ++length;
        return dostest::writeWholeFile(argv[2], answer, length) ? 0 : 1;
    }
    printError(
        "usage: DOSTOOL PAINT | DUMP FILE | NOMOUSE | IRETMOUSE | TABLE PREFIX | PRINT | ISDEVICE "
        "FILE | HEAP | MEMSIZE | CURSOR COL ROW START END | MODE HEX | DOTS | MCB FILE | HIDEWAIT "
        "| TAIL | START ARGS\n");
    return 2;
}
