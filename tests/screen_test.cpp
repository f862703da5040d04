/*
 * Checks the text-mode screen cell by cell against an emulated PC: which video buffer it writes
 * to, what it asks of interrupt 10h, and where each drawing call stops. Most drawing tests paint
 * the known pattern, make a call, then compare cells with a value worked out here from the
 * pattern. Expected rectangles come from a separate clipping routine, so the screen's own clipping
 * is not used to judge itself. The fixture installs the machine before a test body runs, so a
 * Screen made there already finds it.
 */
#include <set>
#include <utility>

#include "myscr/myscr.h"
#include "test_support.h"

namespace testing_pc {
namespace {

using ScreenTest = PcTest;

// A cell is the character in the low byte and the attribute in the high byte. For column 5, row 3
// the pattern gives 'A' and 22h, so the cell is 2241h.
uint16_t patternCell(int col, int row) {
    return static_cast<uint16_t>(patternChar(col, row) | patternAttr(col, row) << 8);
}

// The cells a rectangle operation may touch: its rectangle cut at column 80
// and before row 24.
std::set<std::pair<int, int>> clipped(int col, int row, int width, int height) {
    // A zero or negative width or height yields an empty set, because the loops do not start. For
    // 10, 23, 5, 2 the set holds columns 10 to 14 of row 23 only.
    std::set<std::pair<int, int>> cells;
    for (int r = row; r < row + height && r < 24; ++r) {
        for (int c = col; c < col + width && c < 80; ++c) cells.insert({c, r});
    }
    return cells;
}

TEST_F(ScreenTest, ModeSelectsTheBuffer) {
    struct Case {
        uint8_t mode;
        uint32_t page;
    } cases[] = {{3, 0xB8000}, {7, 0xB0000}, {0x60, 0xB0000}, {2, 0xB8000}, {0x87, 0xB8000}};
    // The mode is set before the Screen is built, as each case needs a new Screen to pick its
    // buffer.
    for (const Case& c : cases) {
        machine.video().setMode(c.mode);
        uint8_t* ram = machine.memory().data();
        // Both first cells are cleared so that an 'M' can only come from this case's write, and
        // the other buffer can be seen to stay untouched.
        ram[0xB8000] = ram[0xB0000] = 0;
        Screen screen;
        screen.putChar(0, 0, KEEP_ATTRIBUTE, 'M');
        EXPECT_EQ(ram[c.page], 'M') << "mode " << int(c.mode);
        EXPECT_EQ(ram[c.page == 0xB8000 ? 0xB0000 : 0xB8000], 0) << "mode " << int(c.mode);
    }
}

TEST_F(ScreenTest, CursorRequests) {
    Screen screen;
    screen.setCursor(12, 7);
    screen.hideCursor();
    auto video = requests(0x10);
    ASSERT_EQ(video.size(), 4u);
    // The log also holds what came before the cursor was moved: a query of the video mode, then
    // the normal cursor shape, 0708h. The move and the hiding are therefore the third and fourth
    // requests.
    EXPECT_EQ(video[0].in.ah(), 0x0F);
    EXPECT_EQ(video[1].in.ah(), 0x01);
    EXPECT_EQ(video[1].in.cx, 0x0708);
    EXPECT_EQ(video[2].in.ah(), 0x02);
    EXPECT_EQ(video[2].in.bh(), 0);
    // setCursor takes the column first, while the interrupt wants the row in DH and the column in
    // DL.
    EXPECT_EQ(video[2].in.dh(), 7);
    EXPECT_EQ(video[2].in.dl(), 12);
    EXPECT_EQ(video[3].in.ah(), 0x01);
    EXPECT_EQ(video[3].in.cx, 0x2000);
    EXPECT_TRUE(machine.video().cursorHidden());
    EXPECT_EQ(machine.video().cursorRow(), 7);
    EXPECT_EQ(machine.video().cursorCol(), 12);
}

TEST_F(ScreenTest, DestructionShowsAHiddenCursorOnly) {
    {
        Screen hidden;
        hidden.hideCursor();
        // Clearing the log inside the scope leaves only what the destructor requests when the
        // scope ends.
        machine.clearLog();
    }
    auto video = requests(0x10);
    ASSERT_EQ(video.size(), 1u);
    EXPECT_EQ(video[0].in.ah(), 0x01);
    EXPECT_EQ(video[0].in.cx, 0x0708);
    {
        Screen shown;
        machine.clearLog();
    }
    EXPECT_TRUE(requests(0x10).empty());
}

TEST_F(ScreenTest, FillAndSetAttributeStayInsideTheClip) {
    struct Case {
        // The cases cover rectangles that cross the right edge, reach row 24, start beyond the
        // clip, or have no area.
        int col, row, width, height;
    } cases[] = {
        {0, 0, 80, 25}, {0, 20, 80, 10}, {70, 0, 20, 1}, {3, 4, 0, 5},
        {3, 4, 5, 0},   {3, 4, -2, 5},   {3, 4, 5, -1},  {10, 23, 5, 2},
        {0, 24, 80, 1}, {79, 0, 1, 24},  {80, 3, 5, 5},  {5, 5, 15, 5},
    };
    Screen screen;
    for (const Case& c : cases) {
        auto inside = clipped(c.col, c.row, c.width, c.height);
        // -1 keeps colours, 2Fh is a plain attribute, and 134h shows that only the low byte, 34h,
        // is stored.
        for (int attr : {-1, 0x2F, 0x134}) {
            paintPattern();
            screen.fill(c.col, c.row, c.width, c.height, attr);
            for (int row = 0; row < 25; ++row) {
                for (int col = 0; col < 80; ++col) {
                    uint16_t was = patternCell(col, row);
                    uint16_t want = was;
                    if (inside.count({col, row})) {
                        // With -1 fill still writes the space and keeps the cell's old colours.
                        uint8_t a = attr == -1 ? was >> 8 : attr & 0xFF;
                        want = static_cast<uint16_t>(' ' | a << 8);
                    }
                    ASSERT_EQ(machine.video().cell(col, row), want)
                        << "fill(" << c.col << "," << c.row << "," << c.width << "," << c.height
                        << "," << attr << ") at " << col << "," << row;
                }
            }
            // The fill has changed the page, so the pattern is painted afresh before the second
            // operation is judged.
            paintPattern();
            screen.setAttribute(c.col, c.row, c.width, c.height, attr);
            for (int row = 0; row < 25; ++row) {
                for (int col = 0; col < 80; ++col) {
                    uint16_t was = patternCell(col, row);
                    uint16_t want = was;
                    // Unlike fill, setAttribute has nothing to do for -1: the character stays in
                    // any case, and so do the colours.
                    if (attr != -1 && inside.count({col, row})) {
                        want = static_cast<uint16_t>((was & 0xFF) | (attr & 0xFF) << 8);
                    }
                    ASSERT_EQ(machine.video().cell(col, row), want)
                        << "setAttribute(" << c.col << "," << c.row << "," << c.width << ","
                        << c.height << "," << attr << ") at " << col << "," << row;
                }
            }
        }
    }
}

TEST_F(ScreenTest, WriteTextCutsAtColumn80AndStoresEveryByteRaw) {
    Screen screen;
    paintPattern();
    screen.writeText(75, 3, 0x1E, "0123456789");
    for (int col = 0; col < 80; ++col) {
        // Columns 75 to 79 take '0' to '4'; the other five digits are dropped. Row 4 is compared
        // as well, to show that they do not wrap.
        uint16_t want =
            col >= 75 ? static_cast<uint16_t>(('0' + col - 75) | 0x1E00) : patternCell(col, 3);
        EXPECT_EQ(machine.video().cell(col, 3), want) << col;
        EXPECT_EQ(machine.video().cell(col, 4), patternCell(col, 4)) << col;
    }

    paintPattern();
    auto before = page();
    // A start at column 80 leaves no room, and an empty text has nothing to store, so the page
    // must stay the same.
    screen.writeText(80, 3, 0x1E, "abc");
    screen.writeText(10, 3, 0x1E, "");
    EXPECT_EQ(page(), before);

    // Control bytes are characters; KEEP_ATTRIBUTE leaves each cell's colours.
    screen.fill(0, 6, 20, 1, 0x2F);
    screen.writeText(2, 6, KEEP_ATTRIBUTE, "a\nb\rc\td\x1b\xff");
    const uint8_t want[] = {'a', '\n', 'b', '\r', 'c', '\t', 'd', 0x1B, 0xFF};
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(machine.video().cell(2 + i, 6), want[i] | 0x2F00) << i;
    }
    // The cell after the last of the nine bytes is still the fill's space, so the terminating zero
    // is not stored.
    EXPECT_EQ(machine.video().cell(11, 6), ' ' | 0x2F00);
}

TEST_F(ScreenTest, PutCharChangesOneCell) {
    Screen screen;
    paintPattern();
    screen.putChar(10, 2, KEEP_ATTRIBUTE, 'A');
    // Both values are cut to their low bytes, giving 70C4h. Row 24 is within putChar's reach,
    // though fill stops before it.
    screen.putChar(79, 24, 0x170, 0x1C4);
    // Only -1 keeps the colours: any other value, negative too, gives its low byte.
    screen.putChar(0, 0, -2, 'B');
    for (int row = 0; row < 25; ++row) {
        for (int col = 0; col < 80; ++col) {
            uint16_t want = patternCell(col, row);
            if (col == 10 && row == 2) want = static_cast<uint16_t>('A' | (want & 0xFF00));
            if (col == 79 && row == 24) want = 0x70C4;
            if (col == 0 && row == 0) want = 0xFE00 | 'B';
            ASSERT_EQ(machine.video().cell(col, row), want) << col << "," << row;
        }
    }
}

TEST_F(ScreenTest, SaveRegionPacksTheClippedCellsAndRestorePutsThemBack) {
    Screen screen;
    paintPattern();
    SavedRegion* whole = screen.saveRegion(0, 0, 80, 25);
    ASSERT_NE(whole, nullptr);
    ASSERT_NE(whole->cells, nullptr);
    // The record keeps the size as asked, 25 rows, although only the 24 rows inside the clip are
    // compared below.
    EXPECT_EQ(whole->x, 0);
    EXPECT_EQ(whole->height, 25);
    for (int i = 0; i < 80 * 24; ++i) ASSERT_EQ(whole->cells[i], patternCell(i % 80, i / 80)) << i;

    // Ten columns from 75 are cut to five, and the rows are packed without gaps: index 5 is column
    // 75 of row 1, not column 85 of row 0.
    SavedRegion* corner = screen.saveRegion(75, 0, 10, 2);
    ASSERT_NE(corner, nullptr);
    const uint16_t expected[] = {patternCell(75, 0), patternCell(76, 0), patternCell(77, 0),
                                 patternCell(78, 0), patternCell(79, 0), patternCell(75, 1),
                                 patternCell(76, 1), patternCell(77, 1), patternCell(78, 1),
                                 patternCell(79, 1)};
    for (int i = 0; i < 10; ++i) EXPECT_EQ(corner->cells[i], expected[i]) << i;

    screen.fill(0, 0, 80, 24, 0x07);
    // Fill does not reach row 24, so it is overwritten one cell at a time. Its 'z' cells must
    // outlast the full restore, which stops at row 23.
    for (int col = 0; col < 80; ++col) screen.putChar(col, 24, 0x4E, 'z');
    screen.restoreRegion(corner);
    EXPECT_EQ(machine.video().cell(79, 1), patternCell(79, 1));
    // Column 74 lies just left of the saved corner and must still show the wipe.
    EXPECT_EQ(machine.video().cell(74, 1), ' ' | 0x0700);
    screen.restoreRegion(whole);
    for (int row = 0; row < 24; ++row) {
        for (int col = 0; col < 80; ++col) {
            ASSERT_EQ(machine.video().cell(col, row), patternCell(col, row));
        }
    }
    for (int col = 0; col < 80; ++col) EXPECT_EQ(machine.video().cell(col, 24), 'z' | 0x4E00);
    // The record is left intact for another restore.
    EXPECT_EQ(corner->cells[5], patternCell(75, 1));
    // The caller owns the records; restoring does not free them.
    delete corner;
    delete whole;
}

// Coordinates and sizes no caller should pass: the page is the only memory
// the screen touches, and nothing reads or writes outside the saved array.
TEST_F(ScreenTest, HostileArgumentsTouchOnlyThePage) {
    const int16_t values[] = {-32768, -1000, -81, -1, 0, 1, 23, 24, 25, 79, 80, 81, 1000, 32767};
    Screen screen;
    // A known nonzero byte outside the page, set before the copy is taken, would show up if it
    // were cleared.
    machine.memory().data()[0x500] = 0x5A;
    auto outside = memoryOutsidePage();
    for (int16_t a : values) {
        for (int16_t b : values) {
            screen.writeText(a, b, 0x2F, "hostile text that is long enough to run off the page");
            screen.putChar(a, b, 0x2F, 'p');
            for (int16_t w :
                 {int16_t{-5}, int16_t{0}, int16_t{7}, int16_t{80}, int16_t{200}, int16_t{32767}}) {
                for (int16_t h :
                     {int16_t{-1}, int16_t{1}, int16_t{25}, int16_t{300}, int16_t{32767}}) {
                    screen.fill(a, b, w, h, 0x1F);
                    screen.setAttribute(a, b, w, h, 0x3F);
                    SavedRegion* saved = screen.saveRegion(a, b, w, h);
                    // A record comes back even for a rectangle with no cells, such as width -5,
                    // and can be restored and deleted like any other.
                    ASSERT_NE(saved, nullptr);
                    screen.restoreRegion(saved);
                    delete saved;
                    for (int16_t dir : {SCROLL_UP, SCROLL_DOWN}) {
                        screen.scroll(dir, a, b, w, h, "scrolled text past the edge");
                    }
                }
            }
        }
    }
    // Comparing memory cannot reveal a read, or a write of the value already there, so the
    // machine's count of accesses is checked too.
    EXPECT_EQ(machine.accessesOutsidePages(), 0u);
    EXPECT_TRUE(memoryOutsidePage() == outside);
}

}  // namespace
}  // namespace testing_pc
