// Screen: the 80 x 25 text page written directly, the video BIOS used only
// for the video mode and the hardware cursor.
#ifndef MYSCR_MYSCR_H
#define MYSCR_MYSCR_H

#include <stdint.h>

#include "pc/pc.h"

[[maybe_unused]] static const char kMyscrHeaderId[] = "@(#)myscr.h 1.10 05/22/91";

// One cell of the text page: character in the low byte, attribute in the high.
using Cell = uint16_t;

constexpr int16_t KEEP_ATTRIBUTE = -1;
constexpr int16_t SCROLL_UP = 0;
constexpr int16_t SCROLL_DOWN = 1;

// A rectangle of the page copied out by Screen::saveRegion. It owns `cells`.
struct SavedRegion {
    int16_t x = 0;
    int16_t y = 0;
    int16_t width = 0;
    int16_t height = 0;
    Cell* cells = nullptr;

    SavedRegion() = default;
    ~SavedRegion() { delete[] cells; }
    SavedRegion(const SavedRegion&) = delete;
    SavedRegion& operator=(const SavedRegion&) = delete;
};

class Screen {
public:
    Screen();
    ~Screen();
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    void writeText(int16_t col, int16_t row, int16_t attr, const char* text);
    void putChar(int16_t col, int16_t row, int16_t attr, int16_t ch);
    void fill(int16_t col, int16_t row, int16_t width, int16_t height, int16_t attr);
    void setAttribute(int16_t col, int16_t row, int16_t width, int16_t height, int16_t attr);
    void scroll(int16_t direction, int16_t col, int16_t row, int16_t width, int16_t height,
                const char* text);
    // A new record owned by the caller (release it with delete), or null when
    // memory for it cannot be had. Its cells are null when the rectangle is
    // empty, larger than the page, or their memory cannot be had.
    SavedRegion* saveRegion(int16_t col, int16_t row, int16_t width, int16_t height);
    void restoreRegion(const SavedRegion* region);
    void setCursor(int16_t col, int16_t row);
    void showCursor();
    void hideCursor();

private:
    // Points `position` at byte `offset` of the page; callers have made sure
    // the cell there lies inside its 4000 bytes.
    void moveTo(int32_t offset);
    // Stores character `ch`, and attribute `attr` unless it is KEEP_ATTRIBUTE,
    // into the cell at byte `offset`.
    void store(int32_t offset, int16_t attr, uint8_t ch);
    void setCursorType(uint16_t scanLines);

    pc::FarPointer video;
    pc::FarPointer position;
    int16_t cursorVisible = 0;
};

#endif
