#include "pc/shared/cursor_shape.h"

namespace pc {

CursorShape cursorShapeFor(uint8_t startLine, uint8_t endLine, bool monochrome) {
    if ((startLine & 0x20) != 0) return CursorShape::Hidden;
    int start = startLine & 0x1F;
    int end = endLine & 0x1F;
    // A start below the end wraps round the cell on real adapters.
    if (start > end) return CursorShape::Block;
    int half = monochrome ? 7 : 4;
    return end - start + 1 >= half ? CursorShape::Block : CursorShape::Underline;
}

}  // namespace pc
