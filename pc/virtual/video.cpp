#include "pc/virtual/video.h"

namespace pc::virt {

namespace {
// The BIOS keeps its video state in its data area at 0040h:0000.
constexpr uint32_t kBiosMode = 0x449;
constexpr uint32_t kBiosColumns = 0x44A;
constexpr uint32_t kBiosCursorPositions = 0x450;  // eight pages: column, row
constexpr uint32_t kBiosCursorType = 0x460;       // end line, start line
constexpr uint32_t kBiosActivePage = 0x462;
}  // namespace

Video::Video(Memory& memory, Adapter adapter) : memory(memory), kind(adapter) {
    setMode(adapter == Adapter::Colour ? 3 : 7);
    memory.setWord(kBiosColumns, kColumns);
    memory.setByte(kBiosActivePage, 0);
    // The power-on cursor: the last two scan lines of the character cell.
    if (adapter == Adapter::Colour) {
        memory.setWord(kBiosCursorType, 0x0607);
    } else {
        memory.setWord(kBiosCursorType, 0x0B0C);
    }
    // Power-on video RAM: blanks in light grey on black.
    for (int row = 0; row < kRows; ++row) {
        for (int col = 0; col < kColumns; ++col) setCell(col, row, 0x0720);
    }
}

uint8_t Video::mode() const { return memory.byte(kBiosMode); }
void Video::setMode(uint8_t mode) { memory.setByte(kBiosMode, mode); }

uint32_t Video::pageAddress() const {
    uint8_t m = mode();
    return (m == 7 || m == 0x60) ? kMonochromePage : kColourPage;
}

uint16_t Video::cell(int col, int row) const {
    return memory.word(pageAddress() + static_cast<uint32_t>(row * kColumns + col) * 2);
}

void Video::setCell(int col, int row, uint16_t value) {
    memory.setWord(pageAddress() + static_cast<uint32_t>(row * kColumns + col) * 2, value);
}

uint8_t Video::cursorStart() const { return memory.byte(kBiosCursorType + 1); }
uint8_t Video::cursorEnd() const { return memory.byte(kBiosCursorType); }
uint8_t Video::cursorRow() const { return memory.byte(kBiosCursorPositions + 1); }
uint8_t Video::cursorCol() const { return memory.byte(kBiosCursorPositions); }

void Video::handleInterrupt(Registers& regs) {
    switch (regs.ah()) {
    case 0x01:  // set cursor type
        memory.setByte(kBiosCursorType + 1, regs.ch());
        memory.setByte(kBiosCursorType, regs.cl());
        break;
    case 0x02:  // set cursor position
        if (regs.bh() < 8) {
            memory.setByte(kBiosCursorPositions + regs.bh() * 2, regs.dl());
            memory.setByte(kBiosCursorPositions + regs.bh() * 2 + 1, regs.dh());
        }
        break;
    case 0x0F:  // get video mode
        regs.setAl(mode());
        regs.setAh(static_cast<uint8_t>(memory.word(kBiosColumns)));
        regs.setBh(memory.byte(kBiosActivePage));
        break;
    default: break;
    }
}

}  // namespace pc::virt
