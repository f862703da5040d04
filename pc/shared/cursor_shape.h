// The hardware cursor as a front end shows it. A terminal and a console
// both know a hidden cursor, an underline and a block, and nothing between,
// so the BIOS cursor type is read the same way for both.
#ifndef PC_SHARED_CURSOR_SHAPE_H
#define PC_SHARED_CURSOR_SHAPE_H

#include <cstdint>

namespace pc {

enum class CursorShape { Hidden, Underline, Block };

// Hidden when bit 5 of the start line is set, a block when the scan lines
// cover half the character cell or more (8 lines on a colour adapter, 14 on
// a monochrome one), else an underline.
CursorShape cursorShapeFor(uint8_t startLine, uint8_t endLine, bool monochrome);

}  // namespace pc

#endif
