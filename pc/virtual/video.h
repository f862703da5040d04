// The display adapter and its BIOS (INT 10h): the text page in video RAM,
// the video mode, and the hardware cursor's shape and place.
#ifndef PC_VIRTUAL_VIDEO_H
#define PC_VIRTUAL_VIDEO_H

#include <cstdint>

#include "pc/pc.h"
#include "pc/virtual/memory.h"

namespace pc::virt {

enum class Adapter { Colour, Monochrome };

class Video {
public:
    static constexpr uint32_t kColourPage = 0xB8000;
    static constexpr uint32_t kMonochromePage = 0xB0000;
    static constexpr uint32_t kPageBytes = 4000;
    static constexpr int kColumns = 80;
    static constexpr int kRows = 25;

    Video(Memory& memory, Adapter adapter);

    Adapter adapter() const { return kind; }
    uint8_t mode() const;
    // A test may set any mode byte, as a BIOS with other modes would report.
    void setMode(uint8_t mode);
    // Linear address of the page the adapter shows for its mode.
    uint32_t pageAddress() const;
    uint16_t cell(int col, int row) const;
    void setCell(int col, int row, uint16_t value);

    uint8_t cursorStart() const;
    uint8_t cursorEnd() const;
    // The BIOS switches the cursor off when bit 5 of the start line is set.
    bool cursorHidden() const { return (cursorStart() & 0x20) != 0; }
    uint8_t cursorRow() const;
    uint8_t cursorCol() const;

    void handleInterrupt(Registers& regs);

private:
    Memory& memory;
    Adapter kind;
};

}  // namespace pc::virt

#endif
