/*
 * Copies what the adapter shows into plain values that a front end can compare and draw, without
 * changing the adapter.
 */
#include "pc/virtual/page_view.h"

namespace pc::virt {

PageCells shownCells(const Video& video) {
    PageCells page;
    for (int row = 0; row < kPageRows; ++row) {
        for (int col = 0; col < kPageColumns; ++col)
            page[row * kPageColumns + col] = video.cell(col, row);
    }
    return page;
}

ShownCursor shownCursor(const Video& video) {
    ShownCursor cursor;
    cursor.shape = cursorShapeFor(video.cursorStart(), video.cursorEnd(),
                                  video.adapter() == Adapter::Monochrome);
    cursor.row = video.cursorRow();
    cursor.col = video.cursorCol();
    // Only the upper bounds are tested; the place is kept even when the shape becomes Hidden.
    if (cursor.row >= kPageRows || cursor.col >= kPageColumns) cursor.shape = CursorShape::Hidden;
    return cursor;
}

}  // namespace pc::virt
