/*
 * Converts PC cells and cursor shapes to their console forms and finds the box around the cells
 * that differ between two pages, keeping no state.
 */
#include "pc/windows/console_page.h"

#include "pc/shared/cp437.h"

namespace pc::win {

CHAR_INFO consoleCellFor(uint16_t pcCell) {
    CHAR_INFO cell;
    // Every glyph of code page 437 lies in the Basic Multilingual Plane.
    cell.Char.UnicodeChar = static_cast<WCHAR>(cp437ToUnicode(static_cast<uint8_t>(pcCell)));
    // The high byte is the attribute: 1F41h is the character 41h with attribute 1Fh.
    cell.Attributes = static_cast<WORD>(pcCell >> 8);
    return cell;
}

PageRectangle changedRectangle(const PageCells& shown, const PageCells& wanted) {
    PageRectangle changed;
    // Left and top start past the page, right and bottom at -1, so the first difference sets all
    // four.
    changed.left = kPageColumns;
    changed.top = kPageRows;
    for (int row = 0; row < kPageRows; ++row) {
        for (int col = 0; col < kPageColumns; ++col) {
            int at = row * kPageColumns + col;
            if (shown[at] == wanted[at]) continue;
            if (col < changed.left) changed.left = col;
            if (col > changed.right) changed.right = col;
            if (row < changed.top) changed.top = row;
            // Rows only go up, so the latest difference is the lowest.
            changed.bottom = row;
        }
    }
    return changed;
}

CONSOLE_CURSOR_INFO cursorInfoFor(CursorShape shape) {
    CONSOLE_CURSOR_INFO info;
    info.dwSize = shape == CursorShape::Block ? 100 : 25;
    info.bVisible = shape == CursorShape::Hidden ? FALSE : TRUE;
    return info;
}

}  // namespace pc::win
