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
        {0x07, 0x08, false, CursorShape::Underline}, {0x06, 0x07, false, CursorShape::Underline},
        {0x0B, 0x0C, true, CursorShape::Underline},  {0x00, 0x07, false, CursorShape::Block},
        {0x00, 0x0D, true, CursorShape::Block},      {0x04, 0x07, false, CursorShape::Block},
        {0x07, 0x02, false, CursorShape::Block},     {0x20, 0x00, false, CursorShape::Hidden},
        {0x26, 0x07, false, CursorShape::Hidden},    {0x3F, 0x3F, true, CursorShape::Hidden},
    };
    for (const auto& c : cases) {
        // Without int{} the stream would print the bytes as characters.
        EXPECT_EQ(cursorShapeFor(c.start, c.end, c.mono), c.expected)
            << std::hex << int{c.start} << "-" << int{c.end};
    }
}

}  // namespace
}  // namespace pc
