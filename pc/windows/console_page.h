// The PC's text page as Windows console cells. The console keeps the PC's
// attribute byte as it is (blue, green, red, intensity, then the same four
// for the background), so only the character needs its code page 437 glyph.
// The page is written as the smallest rectangle holding what changed.
#ifndef PC_WINDOWS_CONSOLE_PAGE_H
#define PC_WINDOWS_CONSOLE_PAGE_H

#include <windows.h>

#include <cstdint>

#include "pc/shared/cursor_shape.h"
#include "pc/shared/text_page.h"

namespace pc::win {

// The console cell that shows a PC cell. Bit 7 of the attribute is the
// bright background, as on a PC with blinking switched off.
CHAR_INFO consoleCellFor(uint16_t pcCell);

// Cells [left, right] x [top, bottom], inclusive, as the console counts them.
struct PageRectangle {
    int left = 0;
    int top = 0;
    int right = -1;
    int bottom = -1;
    bool empty() const { return right < left || bottom < top; }
};

// The smallest rectangle holding every cell in which `shown` and `wanted`
// differ; empty when none does.
PageRectangle changedRectangle(const PageCells& shown, const PageCells& wanted);

// The console cursor for a cursor shape: an underline is a quarter of the
// cell, as scan lines 7-8 of 8 are; a block fills it. A hidden cursor keeps
// a size the console accepts.
CONSOLE_CURSOR_INFO cursorInfoFor(CursorShape shape);

}  // namespace pc::win

#endif
