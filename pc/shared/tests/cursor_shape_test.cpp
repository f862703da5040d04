// The BIOS cursor type read as a front end's cursor.
#include "pc/shared/cursor_shape.h"

#include <gtest/gtest.h>

namespace pc {
namespace {

TEST(CursorShape, FromScanLines) {
    struct {
        uint8_t start, end;
        bool mono;
        CursorShape expected;
    } const cases[] = {
        // Colour: 8 scan lines a cell, a block from 4 lines.
        {0x07, 0x08, false, CursorShape::Underline},
        {0x06, 0x07, false, CursorShape::Underline},
        {0x05, 0x07, false, CursorShape::Underline},
        {0x04, 0x07, false, CursorShape::Block},
        {0x00, 0x07, false, CursorShape::Block},
        // The same four lines are a block on colour, but the monochrome
        // adapter's 14-line cell makes 0Ah-0Dh its underline.
        {0x0A, 0x0D, false, CursorShape::Block},
        // Monochrome: 14 scan lines a cell, a block from 7 lines.
        {0x0B, 0x0C, true, CursorShape::Underline},
        {0x0A, 0x0D, true, CursorShape::Underline},
        {0x08, 0x0D, true, CursorShape::Underline},
        {0x07, 0x0D, true, CursorShape::Block},
        {0x00, 0x0D, true, CursorShape::Block},
        // A start below the end, on either adapter.
        {0x07, 0x02, false, CursorShape::Block},
        {0x0D, 0x0A, true, CursorShape::Block},
        // Bit 5 of the start line.
        {0x20, 0x00, false, CursorShape::Hidden},
        {0x26, 0x07, false, CursorShape::Hidden},
        {0x2A, 0x0D, true, CursorShape::Hidden},
        {0x3F, 0x3F, true, CursorShape::Hidden},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cursorShapeFor(c.start, c.end, c.mono), c.expected)
            << std::hex << int{c.start} << "-" << int{c.end} << (c.mono ? " mono" : " colour");
    }
}

}  // namespace
}  // namespace pc
