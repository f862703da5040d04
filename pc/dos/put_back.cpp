#include "pc/dos/put_back.h"

#include "pc/dos/dos.h"
#include "pc/dos/handlers.h"
#include "pc/dos/interrupt.h"
#include "pc/pc.h"

extern "C" {
extern uint8_t dosEnding;
// A program's entry may name it; DOS test tools leave it at this.
[[gnu::weak]] extern const char dosProgramName[] = "program";
}

namespace pc::dos {

bool displayChanged;

namespace {

constexpr uint16_t kBiosData = 0x40;
constexpr uint16_t kModeAt = 0x49;
constexpr uint16_t kPageCells = 80 * 25;
constexpr uint16_t kHideMouse = 2;

uint16_t savedPage[kPageCells];
uint16_t pageSegment;
uint16_t savedCursorShape;
uint16_t savedCursorPosition;
// The driver shows its pointer at level 0 and hides it below; a reset
// hides it, and a show never takes the level above 0.
int8_t mouseLevel = -1;

void videoBios(Registers& regs) { raise(0x10, regs); }

uint16_t dataSegment() {
    uint16_t segment;
    asm("movw %%ds, %0" : "=r"(segment));
    return segment;
}

uint16_t nearOffset(const void* p) { return static_cast<uint16_t>(reinterpret_cast<uintptr_t>(p)); }

}  // namespace

void noteMouseRequest(uint16_t function) {
    if (function == 0) {
        mouseLevel = -1;
    } else if (function == 1) {
        if (mouseLevel < 0) ++mouseLevel;
    } else if (function == kHideMouse) {
        --mouseLevel;
    }
}

void saveDisplay() {
    uint8_t mode = farByte(kBiosData, kModeAt);
    // The same choice the Screen makes.
    pageSegment = (mode == 7 || mode == 0x60) ? 0xB000 : 0xB800;
    copyFarWords(dataSegment(), nearOffset(savedPage), pageSegment, 0, kPageCells);
    Registers regs;
    regs.setAh(0x03);  // cursor position and shape of page 0
    videoBios(regs);
    savedCursorShape = regs.cx;
    savedCursorPosition = regs.dx;
    mouseLevel = -1;
    displayChanged = false;
}

void putBack() {
    dosEnding = 1;
    // First the pointer, so that the driver puts back the cell under it.
    if (mouseLevel == 0) {
        Registers regs;
        regs.ax = kHideMouse;
        raise(0x33, regs);
    }
    if (!displayChanged) return;
    copyFarWords(pageSegment, 0, dataSegment(), nearOffset(savedPage), kPageCells);
    Registers regs;
    regs.setAh(0x01);
    regs.cx = savedCursorShape;
    videoBios(regs);
    regs = {};
    regs.setAh(0x02);
    regs.dx = savedCursorPosition;
    videoBios(regs);
}

void sayNotEnoughMemory() {
    uint16_t length = 0;
    while (dosProgramName[length] != '\0') ++length;
    writeStandard(Stream::Error, dosProgramName, length);
    static const char kMessage[] = ": not enough memory\n";
    writeStandard(Stream::Error, kMessage, sizeof kMessage - 1);
}

void endProgram(uint8_t status) {
    restoreVectors();
    exitProgram(status);
}

void endOnBreak() {
    putBack();
    endProgram(130);
}

}  // namespace pc::dos
