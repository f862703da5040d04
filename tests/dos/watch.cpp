// WATCH.COM: mousedemo with its mouse driver requests watched, which no
// program outside can see. It paints the start page and runs the entry.
// Before every key read (INT 21h, AH = 07h) it writes a snapshot of the
// page, W01.BIN, W02.BIN ...; at the end FINAL.BIN, and MOUSE.LOG with each
// mouse driver request: AX BX CX DX going in, then coming back.
#include "mymou/mousedemo.h"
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
    if (vector == 0x33 && mouseRequestCount < kMaxRequests)
        mouseRequests[mouseRequestCount++] = {in, regs};
}

}  // namespace pc

int programMain(int argc, char* argv[]) {
    dostest::paintStartPage();
    int status = mousedemoMain(argc, argv);
    dostest::writeSnapshot("FINAL.BIN");
    dostest::writeWholeFile("MOUSE.LOG", mouseRequests,
                            static_cast<uint16_t>(mouseRequestCount * sizeof(MouseRequest)));
    return status;
}
