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

}  // namespace

int programMain(int argc, char* argv[]) {
    if (argc == 2 && dostest::sameWord(argv[1], "PAINT")) {
        dostest::paintStartPage();
        return 0;
    }
    if (argc == 3 && dostest::sameWord(argv[1], "DUMP")) return dostest::writeSnapshot(argv[2]) ? 0 : 1;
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
    printError("usage: DOSTOOL PAINT | DUMP FILE | NOMOUSE | IRETMOUSE | TABLE PREFIX | PRINT | ISDEVICE FILE | HEAP | MEMSIZE | START ARGS\n");
    return 2;
}
