// A mouse driver (INT 33h) for text mode: button counts and positions, the
// pointer's limits, and the software text cursor drawn into the page.
#ifndef PC_VIRTUAL_MOUSE_DRIVER_H
#define PC_VIRTUAL_MOUSE_DRIVER_H

#include <cstdint>

#include "pc/pc.h"
#include "pc/virtual/memory.h"
#include "pc/virtual/video.h"

namespace pc::virt {

class MouseDriver {
public:
    static constexpr int kButtons = 3;
    static constexpr int kUnitsPerCell = 8;

    MouseDriver(Memory& memory, Video& video, bool present);

    bool present() const { return installed; }

    // Input from the world, in driver units; positions are clamped to the
    // limits the program set.
    void moveTo(int x, int y);
    void press(int button);
    void release(int button);

    int x() const { return posX; }
    int y() const { return posY; }
    bool cursorShown() const { return showCount >= 0; }
    int minX() const { return limitMinX; }
    int maxX() const { return limitMaxX; }
    int minY() const { return limitMinY; }
    int maxY() const { return limitMaxY; }
    bool buttonDown(int button) const { return buttons[button].down; }

    // True when a query answered a non-zero count (the program saw an event).
    bool handleInterrupt(Registers& regs);

private:
    struct Button {
        bool down = false;
        uint16_t presses = 0;
        uint16_t releases = 0;
        int16_t pressX = 0;
        int16_t pressY = 0;
        int16_t releaseX = 0;
        int16_t releaseY = 0;
    };

    void reset();
    uint16_t buttonState() const;
    uint32_t cursorAddress() const;
    void drawCursor();
    void eraseCursor();

    Memory& memory;
    Video& video;
    bool installed;
    Button buttons[kButtons];
    int posX = 0;
    int posY = 0;
    int limitMinX = 0;
    int limitMaxX = 0;
    int limitMinY = 0;
    int limitMaxY = 0;
    // The cursor shows while the count is 0; a reset leaves it at -1.
    int showCount = -1;
    uint16_t screenMask = 0x77FF;
    uint16_t cursorMask = 0x7700;
    bool drawn = false;
    uint32_t drawnAt = 0;
    uint16_t underCursor = 0;
};

}  // namespace pc::virt

#endif
