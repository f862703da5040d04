// The page as console cells, the rectangle that is written, the cursor.
#include "pc/windows/console_page.h"

#include <gtest/gtest.h>

#include "pc/shared/cp437.h"

namespace pc::win {
namespace {

// A cell has its character in the low byte and its attribute in the high byte. The counter is an
// int because a uint8_t would wrap from 0xFF to 0 and the loop would not end.
TEST(ConsolePage, EveryByteIsItsCodePage437Glyph) {
    for (int byte = 0; byte <= 0xFF; ++byte) {
        CHAR_INFO cell = consoleCellFor(static_cast<uint16_t>(0x0700 | byte));
        EXPECT_EQ(static_cast<char32_t>(cell.Char.UnicodeChar),
                  cp437ToUnicode(static_cast<uint8_t>(byte)))
            << std::hex << byte;
    }
    EXPECT_EQ(consoleCellFor(0x0700).Char.UnicodeChar, L' ') << "00h shows as a space";
    EXPECT_EQ(consoleCellFor(0x07C9).Char.UnicodeChar, 0x2554);
    EXPECT_EQ(consoleCellFor(0x071B).Char.UnicodeChar, 0x2190)
        << "Esc is an arrow, never a control";
}

// The attribute is moved to the high byte under an 'A', so 0x2F gives the cell 0x2F41. The
// background is the upper four bits and the foreground the lower four, each in the order blue,
// green, red, intensity.
TEST(ConsolePage, AttributesKeepThePcBitsAsTheConsoleNamesThem) {
    const struct {
        uint8_t attribute;
        WORD console;
    } cases[] = {
        {0x07, FOREGROUND_RED | FOREGROUND_GREEN | FOREGROUND_BLUE},
        {0x2F, BACKGROUND_GREEN | FOREGROUND_INTENSITY | FOREGROUND_RED | FOREGROUND_GREEN |
                   FOREGROUND_BLUE},
        {0x01, FOREGROUND_BLUE},
        {0x04, FOREGROUND_RED},
        {0x10, BACKGROUND_BLUE},
        {0x40, BACKGROUND_RED},
        {0x80, BACKGROUND_INTENSITY},  // bright background, as with blinking off
        {0xFF, 0x00FF},
        {0x00, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(consoleCellFor(static_cast<uint16_t>(c.attribute << 8 | 'A')).Attributes,
                  c.console)
            << std::hex << int{c.attribute};
    }
}

// The bounds are inclusive: a single changed cell gives equal left and right and equal top and
// bottom, and just a page without changes gives an empty rectangle.
TEST(ConsolePage, OnlyTheRectangleAroundTheChangesIsWritten) {
    PageCells before;
    before.fill(0x0720);
    PageCells after = before;
    EXPECT_TRUE(changedRectangle(before, after).empty());

    after[5 * kPageColumns + 1] = 0x0741;    // column 1, row 5
    after[19 * kPageColumns + 60] = 0x0742;  // column 60, row 19
    PageRectangle area = changedRectangle(before, after);
    EXPECT_EQ(area.left, 1);
    EXPECT_EQ(area.top, 5);
    EXPECT_EQ(area.right, 60);
    EXPECT_EQ(area.bottom, 19);

    // The character stays a space and only the attribute goes from 0x07 to 0x17, which must count
    // as a change too. The cell is at the far end of the page, so the largest column and row are
    // covered.
    PageCells attributeOnly = before;
    attributeOnly[24 * kPageColumns + 79] = 0x1720;
    area = changedRectangle(before, attributeOnly);
    EXPECT_EQ(area.left, 79);
    EXPECT_EQ(area.top, 24);
    EXPECT_EQ(area.right, 79);
    EXPECT_EQ(area.bottom, 24);

    // Both changes are in column 0, so left and right are both 0. That is a rectangle one column
    // wide, not an empty one.
    PageCells corners = before;
    corners[0] = 0x0741;
    corners[24 * kPageColumns] = 0x0741;
    area = changedRectangle(before, corners);
    EXPECT_EQ(area.left, 0);
    EXPECT_EQ(area.right, 0);
    EXPECT_EQ(area.top, 0);
    EXPECT_EQ(area.bottom, 24);
}

// The size of a console cursor is the percentage of the cell it fills, from 1 to 100, so a hidden
// cursor still needs a size in that range beside its cleared visible flag.
TEST(ConsolePage, CursorShapesAsConsoleCursors) {
    CONSOLE_CURSOR_INFO hidden = cursorInfoFor(CursorShape::Hidden);
    EXPECT_FALSE(hidden.bVisible);
    EXPECT_GE(hidden.dwSize, 1u) << "the console refuses a size of 0";
    EXPECT_LE(hidden.dwSize, 100u);
    CONSOLE_CURSOR_INFO underline = cursorInfoFor(CursorShape::Underline);
    EXPECT_TRUE(underline.bVisible);
    EXPECT_EQ(underline.dwSize, 25u);
    CONSOLE_CURSOR_INFO block = cursorInfoFor(CursorShape::Block);
    EXPECT_TRUE(block.bVisible);
    EXPECT_EQ(block.dwSize, 100u);
    // The programs' own cursor types, through the shared rule.
    EXPECT_EQ(cursorInfoFor(cursorShapeFor(0x07, 0x08, false)).dwSize, 25u);
    // Bit 5 of the start line, 0x20, switches the cursor off, whatever the end line is.
    EXPECT_FALSE(cursorInfoFor(cursorShapeFor(0x20, 0x00, false)).bVisible);
}

}  // namespace
}  // namespace pc::win
