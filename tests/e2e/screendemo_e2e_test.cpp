// screendemo in a terminal: its green block, its five lines and its three
// scrolls, one per key, as a PC would show them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/e2e_support.h"

namespace e2e {
namespace {

TEST(ScreenDemo, ShowsEachStepAfterEachKey) {
    PtySession s({programPath("screendemo")});
    ASSERT_TRUE(s.waitForText(9, "line 5"));
    s.settle();
    EXPECT_TRUE(shows(s, expectedPicture("screendemo-drawn")));
    // White on green on the block (columns 1-15, rows 5-9), and the rest of
    // each line in the colours the screen had.
    for (int row = 5; row <= 9; ++row) {
        for (int col : {1, 8, 15}) {
            EXPECT_EQ(s.cell(row, col).foreground, 15) << row << "," << col;
            EXPECT_EQ(s.cell(row, col).background, 2) << row << "," << col;
        }
        EXPECT_EQ(s.cell(row, 16).foreground, 7);
        EXPECT_EQ(s.cell(row, 16).background, 0);
        EXPECT_EQ(s.cell(row, 0).background, 0);
    }
    // The cursor is left where the BIOS has it, an underline.
    EXPECT_TRUE(s.cursorVisible());
    EXPECT_EQ(s.cursorShape(), 2) << "underline";
    EXPECT_EQ(s.cursorRow(), 0);
    EXPECT_EQ(s.cursorCol(), 0);

    s.send("\x1b[A");  // an extended key counts as one
    ASSERT_TRUE(s.waitForText(4, "is a test"));
    s.settle();
    EXPECT_TRUE(shows(s, expectedPicture("screendemo-first-scroll")));
    EXPECT_EQ(s.cell(4, 5).background, 2) << "the moved cells keep their colours";
    EXPECT_EQ(s.cell(3, 5).background, 0);

    s.send("k");
    ASSERT_TRUE(s.waitUntil([&] { return s.row(4).empty(); }));
    s.settle();
    EXPECT_TRUE(shows(s, expectedPicture("screendemo-second-scroll")));

    s.send("k");
    ASSERT_TRUE(s.waitForText(9, "the line last."));
    s.settle();
    EXPECT_TRUE(shows(s, expectedPicture("screendemo-third-scroll")));
    EXPECT_EQ(s.row(24), "") << "row 24 is never touched";
    EXPECT_TRUE(s.cursorVisible());
    EXPECT_EQ(s.cursorRow(), 0);

    s.send("k");
    EXPECT_EQ(describeStatus(s.waitExit()), exitedWith(0));
    EXPECT_TRUE(terminalRestored(s));
}

}  // namespace
}  // namespace e2e
