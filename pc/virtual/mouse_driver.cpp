/*
 * Keeps the pointer, the button counts and a text cursor drawn straight into video memory. Front
 * ends feed it through moveTo, press and release; the program reads and sets it through
 * handleInterrupt. Whatever changes the cursor's place or look erases it first and draws it again
 * afterwards, so the saved cell goes back where it came from.
 */
#include "pc/virtual/mouse_driver.h"

namespace pc::virt {

namespace {
int clamp(int value, int low, int high) { return value < low ? low : value > high ? high : value; }
}  // namespace

MouseDriver::MouseDriver(Memory& memory, Video& video, bool present)
    : memory(memory), video(video), installed(present) {
    reset();
}

void MouseDriver::reset() {
    // Done while the saved cell and its address still hold; the count of -1 set below then keeps
    // the cursor hidden.
    eraseCursor();
    for (Button& b : buttons) b = Button{};
    limitMinX = 0;
    limitMaxX = Video::kColumns * kUnitsPerCell - 1;
    limitMinY = 0;
    limitMaxY = Video::kRows * kUnitsPerCell - 1;
    // Drivers centre the pointer, on a cell boundary in text mode.
    posX = 40 * kUnitsPerCell;
    posY = 12 * kUnitsPerCell;
    showCount = -1;
    screenMask = 0x77FF;
    cursorMask = 0x7700;
}

uint16_t MouseDriver::buttonState() const {
    uint16_t state = 0;
    for (int i = 0; i < kButtons; ++i) {
        if (buttons[i].down) state = static_cast<uint16_t>(state | 1 << i);
    }
    return state;
}

void MouseDriver::moveTo(int x, int y) {
    int newX = clamp(x, limitMinX, limitMaxX);
    int newY = clamp(y, limitMinY, limitMaxY);
    if (newX == posX && newY == posY) return;
    // Remembered here because erasing clears the flag.
    bool wasDrawn = drawn;
    eraseCursor();
    posX = newX;
    posY = newY;
    if (wasDrawn) drawCursor();
}

void MouseDriver::press(int button) {
    if (!installed || button < 0 || button >= kButtons) return;
    Button& b = buttons[button];
    b.down = true;
    // Counts gather until the program queries them, while only the latest press position is kept.
    ++b.presses;
    b.pressX = static_cast<int16_t>(posX);
    b.pressY = static_cast<int16_t>(posY);
}

void MouseDriver::release(int button) {
    if (!installed || button < 0 || button >= kButtons) return;
    Button& b = buttons[button];
    b.down = false;
    ++b.releases;
    b.releaseX = static_cast<int16_t>(posX);
    b.releaseY = static_cast<int16_t>(posY);
}

uint32_t MouseDriver::cursorAddress() const {
    // The program may set limits beyond the page, so the cell is clamped again to keep the
    // cursor's write inside it. Unit 83 falls in column 10, and a cell takes two bytes.
    int col = clamp(posX / kUnitsPerCell, 0, Video::kColumns - 1);
    int row = clamp(posY / kUnitsPerCell, 0, Video::kRows - 1);
    return video.pageAddress() + static_cast<uint32_t>(row * Video::kColumns + col) * 2;
}

void MouseDriver::drawCursor() {
    // Drawing twice would save the cursor's own picture as the cell beneath it.
    if (drawn || showCount < 0) return;
    drawnAt = cursorAddress();
    underCursor = memory.word(drawnAt);
    // With the reset masks a cell of 0741h becomes 7041h: the low byte stays and the high byte
    // changes.
    memory.setWord(drawnAt, static_cast<uint16_t>((underCursor & screenMask) ^ cursorMask));
    drawn = true;
}

void MouseDriver::eraseCursor() {
    if (!drawn) return;
    // Like a real driver, it puts back the cell it saved, whatever the
    // program wrote there since.
    memory.setWord(drawnAt, underCursor);
    drawn = false;
}

bool MouseDriver::handleInterrupt(Registers& regs) {
    if (!installed) {
        // No driver: the queries answer nothing was pressed or released.
        if (regs.ax == 5 || regs.ax == 6) regs.ax = regs.bx = regs.cx = regs.dx = 0;
        return false;
    }
    switch (regs.ax) {
    case 0x00:  // reset and status
        reset();
        regs.ax = 0xFFFF;
        regs.bx = kButtons;
        return false;
    case 0x01:  // show cursor
        // The count never rises above 0, but hides add up: after two hides from 0 it is -2, and
        // two shows are needed before the cursor is drawn.
        if (showCount < 0) ++showCount;
        drawCursor();
        return false;
    case 0x02:  // hide cursor
        --showCount;
        eraseCursor();
        return false;
    case 0x05:    // button press information
    case 0x06: {  // button release information
        // The function and button numbers are read before the answers overwrite AX and BX.
        bool pressQuery = regs.ax == 0x05;
        uint16_t button = regs.bx;
        regs.ax = buttonState();
        if (button >= kButtons) {
            regs.bx = regs.cx = regs.dx = 0;
            return false;
        }
        Button& b = buttons[button];
        // A reference, so that the zeroing below reaches the counter that was queried; a second
        // query with no event between them answers 0.
        uint16_t& counter = pressQuery ? b.presses : b.releases;
        regs.bx = counter;
        regs.cx = static_cast<uint16_t>(pressQuery ? b.pressX : b.releaseX);
        regs.dx = static_cast<uint16_t>(pressQuery ? b.pressY : b.releaseY);
        counter = 0;
        return regs.bx != 0;
    }
    case 0x07:    // horizontal limits
    case 0x08: {  // vertical limits
        // Limits are signed: FFFFh in CX means -1.
        int low = static_cast<int16_t>(regs.cx);
        int high = static_cast<int16_t>(regs.dx);
        // Swapped because clamp needs low no greater than high.
        if (low > high) {
            int t = low;
            low = high;
            high = t;
        }
        if (regs.ax == 0x07) {
            limitMinX = low;
            limitMaxX = high;
        } else {
            limitMinY = low;
            limitMaxY = high;
        }
        moveTo(posX, posY);  // the new limits clamp the pointer
        return false;
    }
    case 0x0A:  // define text cursor
        if (regs.bx == 0) {
            // A cursor on display is redrawn with the new masks at once; a hidden one takes them
            // when next drawn.
            bool wasDrawn = drawn;
            eraseCursor();
            screenMask = regs.cx;
            cursorMask = regs.dx;
            if (wasDrawn) drawCursor();
        }
        return false;
    default: return false;
    }
}

}  // namespace pc::virt
