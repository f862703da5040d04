// What a front end shows of the display adapter: the page's cells, and the
// hardware cursor by the rule every front end shares.
#ifndef PC_VIRTUAL_PAGE_VIEW_H
#define PC_VIRTUAL_PAGE_VIEW_H

#include "pc/shared/cursor_shape.h"
#include "pc/shared/text_page.h"
#include "pc/virtual/video.h"

namespace pc::virt {

struct ShownCursor {
    CursorShape shape = CursorShape::Hidden;
    int row = 0;
    int col = 0;

    // A hidden cursor's place does not show, so moving one changes nothing.
    bool differsFrom(const ShownCursor& other) const {
        return shape != other.shape ||
               (shape != CursorShape::Hidden && (row != other.row || col != other.col));
    }
};

// The page the adapter shows, row by row.
PageCells shownCells(const Video& video);
// The cursor's shape from its scan lines, hidden when placed off the page.
ShownCursor shownCursor(const Video& video);

}  // namespace pc::virt

#endif
