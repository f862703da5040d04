// WATCH.COM: a program entry run with its requests watched.
//   WATCH filepager ARGS...   WATCH screendemo   WATCH mousedemo
// It paints the start page and calls the entry with the rest of the
// arguments. Before every key read (INT 21h, AH = 07h) it writes a snapshot
// of the page, W01.BIN, W02.BIN ...; at the end FINAL.BIN, and MOUSE.LOG
// with each mouse driver request: AX BX CX DX going in, then coming back.
#include "mymou/mousedemo.h"
#include "myscr/screendemo.h"
#include "myscrll/myscrll.h"
#include "pc/dos/interrupt.h"
#include "pc/dos/startup.h"
#include "pc/pc.h"
#include "tests/dos/dos_output.h"
#include "tests/dos/snapshot.h"

namespace {

struct MouseRequest {
    pc::Registers in;
    pc::Registers out;
};

constexpr int kMaxRequests = 64;
MouseRequest mouseRequests[kMaxRequests];
int mouseRequestCount = 0;
int keyReads = 0;

}  // namespace

namespace pc {

void interrupt(uint8_t vector, Registers& regs) {
    if (vector == 0x21 && regs.ah() == 0x07) {
        char name[16];
        dostest::numberedName("W", ++keyReads, name);
        dostest::writeSnapshot(name);
    }
    Registers in = regs;
    dos::raise(vector, regs);
    if (vector == 0x33 && mouseRequestCount < kMaxRequests) mouseRequests[mouseRequestCount++] = {in, regs};
}

}  // namespace pc

int programMain(int argc, char* argv[]) {
    if (argc < 2) return 100;
    int (*entry)(int, char*[]) = nullptr;
    if (dostest::sameWord(argv[1], "filepager")) entry = filepagerMain;
    if (dostest::sameWord(argv[1], "screendemo")) entry = screendemoMain;
    if (dostest::sameWord(argv[1], "mousedemo")) entry = mousedemoMain;
    if (entry == nullptr) return 100;
    dostest::paintStartPage();
    int status = entry(argc - 1, argv + 1);
    dostest::writeSnapshot("FINAL.BIN");
    dostest::writeWholeFile("MOUSE.LOG", mouseRequests,
                            static_cast<uint16_t>(mouseRequestCount * sizeof(MouseRequest)));
    return status;
}
