// What the console and web front ends read of the adapter to show it.
#include "pc/virtual/page_view.h"

#include <gtest/gtest.h>

#include "pc/virtual/memory.h"
#include "pc/virtual/video.h"

namespace testing_pc {
namespace {

using pc::CursorShape;
using pc::virt::ShownCursor;

// Goes through INT 10h as a program would: function 1 takes the cursor's start and end lines in
// CX, function 2 the row in DH and the column in DL, so row 24, column 79 is 184Fh. Clearing the
// registers in between leaves the page number in BH at 0.
void setCursor(pc::virt::Video& video, uint16_t type, uint8_t row, uint8_t col) {
    pc::Registers regs;
    regs.ax = 0x0100;
    regs.cx = type;
    video.handleInterrupt(regs);
    regs = {};
    regs.ax = 0x0200;
    regs.dx = static_cast<uint16_t>(row << 8 | col);
    video.handleInterrupt(regs);
}

TEST(PageViewTest, TheCursorShowsOnlyOnThePage) {
    struct Case {
        uint16_t type;
        uint8_t row, col;
        CursorShape shape;
    } cases[] = {
        {0x0607, 24, 79, CursorShape::Underline}, {0x0007, 3, 4, CursorShape::Block},
        {0x2607, 3, 4, CursorShape::Hidden},   // start line bit 5: off
        {0x0607, 25, 0, CursorShape::Hidden},  // the BIOS takes rows past the page
        {0x0607, 0, 80, CursorShape::Hidden},
    };
    for (const Case& c : cases) {
        // A new adapter for each case keeps one case's shape and place from reaching the next.
        pc::virt::Memory memory;
        pc::virt::Video video(memory, pc::virt::Adapter::Colour);
        setCursor(video, c.type, c.row, c.col);
        ShownCursor shown = pc::virt::shownCursor(video);
        EXPECT_EQ(shown.shape, c.shape)
            << std::hex << c.type << " at " << std::dec << int(c.row) << "," << int(c.col);
        // The place of a hidden cursor is left unchecked; only its shape is promised.
        if (c.shape != CursorShape::Hidden) {
            EXPECT_EQ(shown.row, c.row);
            EXPECT_EQ(shown.col, c.col);
        }
    }
}

// The front ends read the cursor's lines by the adapter's cell: the
// monochrome BIOS's own underline, 0Ah-0Dh, is a block on colour.
TEST(PageViewTest, TheCursorIsReadByItsAdaptersCell) {
    struct Case {
        pc::virt::Adapter adapter;
        CursorShape shape;
    } cases[] = {
        {pc::virt::Adapter::Monochrome, CursorShape::Underline},
        {pc::virt::Adapter::Colour, CursorShape::Block},
    };
    for (const Case& c : cases) {
        pc::virt::Memory memory;
        pc::virt::Video video(memory, c.adapter);
        setCursor(video, 0x0A0D, 2, 3);
        EXPECT_EQ(pc::virt::shownCursor(video).shape, c.shape)
            << (c.adapter == pc::virt::Adapter::Monochrome ? "mono" : "colour");
    }
}

// Place counts only while the cursor can be seen: Hidden at 1,1 equals Hidden at 9,9, but one step
// of row or column under a visible shape is a change.
TEST(PageViewTest, AHiddenCursorsMoveIsNoChange) {
    struct Case {
        ShownCursor before, after;
        bool differs;
    } cases[] = {
        {{CursorShape::Hidden, 1, 1}, {CursorShape::Hidden, 9, 9}, false},
        {{CursorShape::Underline, 1, 1}, {CursorShape::Underline, 1, 2}, true},
        {{CursorShape::Underline, 1, 1}, {CursorShape::Underline, 2, 1}, true},
        {{CursorShape::Underline, 1, 1}, {CursorShape::Block, 1, 1}, true},
        {{CursorShape::Underline, 1, 1}, {CursorShape::Hidden, 1, 1}, true},
        {{CursorShape::Block, 4, 4}, {CursorShape::Block, 4, 4}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.after.differsFrom(c.before), c.differs)
            << int(c.before.shape) << " to " << int(c.after.shape) << " at " << c.after.row << ","
            << c.after.col;
    }
}

TEST(PageViewTest, CellsAreRowByRow) {
    pc::virt::Memory memory;
    pc::virt::Video video(memory, pc::virt::Adapter::Colour);
    // setCell takes the column first, unlike setCursor above. A cell lands at row * 80 + column,
    // so column 0 of row 1 is entry 80 and the last cell is entry 1999.
    video.setCell(79, 0, 0x1E41);
    video.setCell(0, 1, 0x0742);
    video.setCell(79, 24, 0x4F43);
    pc::PageCells page = pc::virt::shownCells(video);
    EXPECT_EQ(page[79], 0x1E41);
    EXPECT_EQ(page[80], 0x0742);
    EXPECT_EQ(page[80 * 25 - 1], 0x4F43);
    // A cell that was not set reads as a space in light grey, not as zero.
    EXPECT_EQ(page[1], 0x0720);
}

}  // namespace
}  // namespace testing_pc
