/*
 * Checks how scrolling a rectangle moves whole cells, frees one row and writes a text into it.
 * Each test starts from the painted page and works out expected cells from the pattern's original
 * coordinates, so a cell that moved is told from one that stayed. Moving, blanking and writing the
 * text have different limits at row 24 and at the rectangle's right edge, and the later tests pin
 * these down one by one.
 */
#include "myscr/myscr.h"
#include "test_support.h"

namespace testing_pc {
namespace {

class ScrollTest : public PcTest {
protected:
    ScrollTest() { paintPattern(); }
    uint16_t at(int col, int row) { return machine.video().cell(col, row); }
    static uint16_t was(int col, int row) {
        return static_cast<uint16_t>(patternChar(col, row) | patternAttr(col, row) << 8);
    }
    // The given character in the colours this cell had at the start. The cast to an unsigned byte
    // keeps a character above 7Fh from spilling its sign into the attribute.
    static uint16_t blank(int col, int row, char ch = ' ') {
        return static_cast<uint16_t>(static_cast<uint8_t>(ch) | patternAttr(col, row) << 8);
    }
    // Every cell outside columns [c0, c1] of rows [r0, r1] kept its pattern.
    void expectUntouchedOutside(int c0, int c1, int r0, int r1) {
        for (int row = 0; row < 25; ++row) {
            for (int col = 0; col < 80; ++col) {
                // The bounds are inclusive: x 5 with width 10 is passed as 5 to 14.
                if (col >= c0 && col <= c1 && row >= r0 && row <= r1) continue;
                ASSERT_EQ(at(col, row), was(col, row)) << col << "," << row;
            }
        }
    }
    // Built after the base fixture has installed the machine and destroyed before it is removed,
    // so the Screen has a machine for its whole life.
    Screen screen;
};

TEST_F(ScrollTest, UpMovesRowsUpAndBlanksTheBottomRowKeepingItsColours) {
    screen.scroll(SCROLL_UP, 5, 3, 10, 5, "");
    for (int col = 5; col < 15; ++col) {
        for (int row = 3; row <= 6; ++row) EXPECT_EQ(at(col, row), was(col, row + 1));
        EXPECT_EQ(at(col, 7), blank(col, 7));
    }
    expectUntouchedOutside(5, 14, 3, 7);
}

TEST_F(ScrollTest, DownMovesRowsDownAndWritesTheTextIntoTheTopRow) {
    screen.scroll(SCROLL_DOWN, 5, 3, 10, 5, "new");
    for (int col = 5; col < 15; ++col) {
        for (int row = 4; row <= 7; ++row) EXPECT_EQ(at(col, row), was(col, row - 1));
        // Columns 5, 6 and 7 take 'n', 'e' and 'w'; the rest of the freed row is blank.
        char ch = col < 8 ? "new"[col - 5] : ' ';
        EXPECT_EQ(at(col, 3), blank(col, 3, ch));
    }
    expectUntouchedOutside(5, 14, 3, 7);
}

TEST_F(ScrollTest, UpThenDownRestoresAllButTheTopRow) {
    screen.scroll(SCROLL_UP, 20, 10, 30, 6, "");
    // Up left row 11's cells in row 10, so down blanks them in row 11's colours. Row 15 gets its
    // own cells back from row 14.
    screen.scroll(SCROLL_DOWN, 20, 10, 30, 6, "");
    for (int col = 20; col < 50; ++col) {
        for (int row = 11; row <= 15; ++row) EXPECT_EQ(at(col, row), was(col, row));
        // Spaces in the colours the second row had.
        EXPECT_EQ(at(col, 10), blank(col, 11));
    }
    expectUntouchedOutside(20, 49, 10, 10);
}

TEST_F(ScrollTest, HeightOneOnlyBlanksAndWrites) {
    for (int16_t dir : {SCROLL_UP, SCROLL_DOWN}) {
        // The text of the previous direction is still on the page, so each direction starts from a
        // new pattern.
        paintPattern();
        screen.scroll(dir, 40, 12, 4, 1, "ab");
        EXPECT_EQ(at(40, 12), blank(40, 12, 'a'));
        EXPECT_EQ(at(41, 12), blank(41, 12, 'b'));
        EXPECT_EQ(at(42, 12), blank(42, 12));
        EXPECT_EQ(at(43, 12), blank(43, 12));
        expectUntouchedOutside(40, 43, 12, 12);
    }
}

TEST_F(ScrollTest, OtherDirectionsAndNoRowsChangeNothing) {
    auto before = page();
    for (int16_t dir : {int16_t{2}, int16_t{-1}, int16_t{255}, int16_t{-32768}}) {
        screen.scroll(dir, 5, 3, 10, 5, "text");
    }
    // No row to move and none to free: the text lands nowhere.
    for (int16_t height : {int16_t{0}, int16_t{-1}}) {
        screen.scroll(SCROLL_UP, 5, 6, 10, height, "text");
        screen.scroll(SCROLL_DOWN, 5, 6, 10, height, "text");
    }
    EXPECT_EQ(page(), before);
}

TEST_F(ScrollTest, TextRunsPastTheRectangleUpToColumn80) {
    screen.scroll(SCROLL_UP, 32, 5, 10, 5, " the line last.");
    const char* text = " the line last.";
    // The rectangle ends at column 41, but the 15 characters run on to column 46, each in its
    // cell's own colours.
    for (int col = 32; col <= 46; ++col) EXPECT_EQ(at(col, 9), blank(col, 9, text[col - 32]));
    EXPECT_EQ(at(47, 9), was(47, 9));

    screen.scroll(SCROLL_DOWN, 70, 0, 5, 3, "0123456789abcdef");
    for (int col = 70; col < 80; ++col) {
        EXPECT_EQ(at(col, 0) & 0xFF, "0123456789"[col - 70]);
        EXPECT_EQ(at(col, 0) >> 8, patternAttr(col, 0));  // row 0 keeps its own colours
    }
    EXPECT_EQ(at(0, 1), was(0, 1));  // no wrap into the next row
}

TEST_F(ScrollTest, ABottomRowOf24IsNotBlankedButGetsTheText) {
    screen.scroll(SCROLL_UP, 0, 20, 80, 5, "end");
    for (int col = 0; col < 80; ++col) {
        // Row 24 is copied up into row 23 yet keeps its own characters after the first three
        // columns.
        for (int row = 20; row <= 23; ++row) ASSERT_EQ(at(col, row), was(col, row + 1));
        uint16_t want = col < 3 ? blank(col, 24, "end"[col]) : was(col, 24);
        EXPECT_EQ(at(col, 24), want) << col;
    }
}

TEST_F(ScrollTest, DownIntoRow24CopiesUnclipped) {
    screen.scroll(SCROLL_DOWN, 10, 22, 5, 3, "");
    for (int col = 10; col < 15; ++col) {
        // Row 24 must hold the old row 23, not row 22, so the lower row has to be copied before it
        // is overwritten.
        EXPECT_EQ(at(col, 24), was(col, 23));
        EXPECT_EQ(at(col, 23), was(col, 22));
        EXPECT_EQ(at(col, 22), blank(col, 22));
    }
}

}  // namespace
}  // namespace testing_pc
