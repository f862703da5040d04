#include "pc/dos/put_back.h"

#include "pc/dos/dos.h"
#include "pc/dos/handlers.h"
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
constexpr uint16_t kShowMouse = 1;
constexpr uint16_t kHideMouse = 2;

uint16_t savedPage[kPageCells];
uint16_t pageSegment;
uint16_t savedCursorShape;
uint16_t savedCursorPosition;
// Whether the program's last request left the driver's pointer shown: a
// reset and a hide leave it hidden. (The driver counts, but a show never
// takes it above shown, and a hide too many leaves it hidden either way.)
bool mouseShown;

// The video BIOS with page 0 in BH; CX and DX come back.
void videoBios(uint16_t ax, uint16_t& cx, uint16_t& dx) {
    asm volatile("int $0x10"
                 : "+a"(ax), "+c"(cx), "+d"(dx)
                 : "b"(0)
                 : "memory", "esi", "edi", "cc");
}

uint16_t dataSegment() {
    uint16_t segment;
    asm("movw %%ds, %0" : "=r"(segment));
    return segment;
}

uint16_t nearOffset(const void* p) { return static_cast<uint16_t>(reinterpret_cast<uintptr_t>(p)); }

}  // namespace

void noteMouseRequest(uint16_t function) {
    if (function <= kHideMouse) mouseShown = function == kShowMouse;
}

void saveDisplay() {
    uint8_t mode = farByte(kBiosData, kModeAt);
    // The page the Screen writes.
    pageSegment = pc::textPageSegment(mode);
    copyFarWords(dataSegment(), nearOffset(savedPage), pageSegment, 0, kPageCells);
    videoBios(0x0300, savedCursorShape, savedCursorPosition);  // cursor shape, position
}

void putBack() {
    dosEnding = 1;
    // First the pointer, so that the driver puts back the cell under it.
    // Only requests that reached a driver are noted (raise.cpp).
    if (mouseShown) {
        uint16_t ax = kHideMouse;
        asm volatile("int $0x33" : "+a"(ax) : : "memory", "ebx", "ecx", "edx", "esi", "edi", "cc");
    }
    if (!displayChanged) return;
    copyFarWords(pageSegment, 0, dataSegment(), nearOffset(savedPage), kPageCells);
    uint16_t shape = savedCursorShape;
    uint16_t position = savedCursorPosition;
    videoBios(0x0100, shape, position);
    videoBios(0x0200, shape, position);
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
