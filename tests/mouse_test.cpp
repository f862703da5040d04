/*
 * Checks which INT 33h requests Mouse makes and what it keeps of the answers. The emulated PC logs
 * each request with its registers going in and coming out, and the tests read that log through
 * requests(0x33), often clearing it first to drop the set-up calls. machine.mouse() plays the
 * person's hand, moving and pressing, and the video memory shows the cursor that results.
 */
#include "mymou/mymou.h"
#include "test_support.h"

namespace testing_pc {
namespace {

using MouseTest = PcTest;

// The configuration's second field leaves the mouse driver out, so the reset request comes back
// with AX 0.
class NoDriverTest : public PcTest {
protected:
    NoDriverTest() : PcTest(MachineConfig{Adapter::Colour, false}) {}
};

// The reset answers FFFFh for a driver that is there, with the number of buttons in BX. Function
// 0Ah follows: BX 0 asks for a software cursor, CX is the screen mask and DX the cursor mask.
TEST_F(MouseTest, ConstructionResetsTheDriverAndDefinesTheTextCursor) {
    Mouse mouse;
    auto calls = requests(0x33);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].in.ax, 0);
    EXPECT_EQ(calls[0].out.ax, 0xFFFF);
    EXPECT_EQ(calls[0].out.bx, 3);
    EXPECT_EQ(calls[1].in.ax, 0x000A);
    EXPECT_EQ(calls[1].in.bx, 0);
    EXPECT_EQ(calls[1].in.cx, 0x00FF);
    EXPECT_EQ(calls[1].in.dx, 0x7100);
    EXPECT_EQ(mouse.installed, 1);
    EXPECT_EQ(mouse.visible, 0);
    EXPECT_FALSE(machine.mouse().cursorShown());
}

TEST_F(NoDriverTest, ConstructionWithoutADriverMakesNoCursorRequest) {
    Mouse mouse;
    auto calls = requests(0x33);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].out.ax, 0);
    EXPECT_EQ(mouse.installed, 0);
    // Queries still go out, and answer that nothing happened.
    machine.clearLog();
    EXPECT_EQ(mouse.pressInfo(0), 0);
    EXPECT_EQ(mouse.releaseInfo(2), 0);
    EXPECT_EQ(requests(0x33).size(), 2u);
}

// A mouse driver counts hides against shows, so a repeated hide sent on to it would take a second
// show to undo. The five calls here must shrink to two requests.
TEST_F(MouseTest, ShowAndHideSendOnlyChanges) {
    Mouse mouse;
    machine.clearLog();
    mouse.hide();
    mouse.show();
    mouse.show();
    EXPECT_TRUE(machine.mouse().cursorShown());
    mouse.hide();
    mouse.hide();
    auto calls = requests(0x33);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].in.ax, 1);
    EXPECT_EQ(calls[1].in.ax, 2);
    EXPECT_FALSE(machine.mouse().cursorShown());
}

// The inner braces end the Mouse's life after the log is cleared, so the log holds only what the
// destructor sent.
TEST_F(MouseTest, DestructionHidesOnlyAShownCursorOfAnAnsweringDriver) {
    {
        Mouse mouse;
        mouse.show();
        machine.clearLog();
    }
    auto calls = requests(0x33);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].in.ax, 2);
    {
        Mouse mouse;
        mouse.show();
        mouse.hide();
        machine.clearLog();
    }
    EXPECT_TRUE(requests(0x33).empty());
}

TEST_F(NoDriverTest, DestructionWithoutADriverSendsNothingEvenWhenShown) {
    {
        Mouse mouse;
        mouse.show();
        // The field becomes 1 even with no driver, so the destructor cannot go by it alone.
        EXPECT_EQ(mouse.visible, 1);
        machine.clearLog();
    }
    EXPECT_TRUE(requests(0x33).empty());
}

TEST_F(MouseTest, QueriesReturnTheDriversCountAndPositionUnconverted) {
    Mouse mouse;
    auto& driver = machine.mouse();
    // Driver units are 8 to a cell: the release happens at 104,56 and the second press at 240,16.
    // The release query must still give the first place after the pointer has moved on.
    driver.moveTo(13 * 8, 7 * 8);
    driver.press(0);
    driver.release(0);
    driver.moveTo(30 * 8, 2 * 8);
    driver.press(0);
    driver.press(1);
    EXPECT_EQ(mouse.pressInfo(0), 2);
    EXPECT_EQ(mouse.pressX, 240);
    EXPECT_EQ(mouse.pressY, 16);
    EXPECT_EQ(mouse.count, 2);
    EXPECT_EQ(mouse.status, 0x3);  // left and right are down
    // The driver reset the count as it answered.
    EXPECT_EQ(mouse.pressInfo(0), 0);
    EXPECT_EQ(mouse.releaseInfo(0), 1);
    EXPECT_EQ(mouse.releaseX, 104);
    EXPECT_EQ(mouse.releaseY, 56);
    EXPECT_EQ(mouse.releaseInfo(1), 0);
    EXPECT_EQ(mouse.pressInfo(1), 1);

    auto calls = requests(0x33);
    const auto& last = calls.back();
    EXPECT_EQ(last.in.ax, 5);
    EXPECT_EQ(last.in.bx, 1);
}

// Limits are given in cells and multiplied by 8: columns 5 to 20 become 40 to 160, and rows 0 to
// 24 become 0 to 192.
TEST_F(MouseTest, LimitsAreSentInDriverUnitsAndClampThePointer) {
    Mouse mouse;
    mouse.pressInfo(2);  // leaves BX for the limit requests to keep
    uint16_t bx = mouse.bx;
    machine.clearLog();
    mouse.setHorizontalLimits(5, 20);
    mouse.setVerticalLimits(0, 24);
    auto calls = requests(0x33);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].in.ax, 7);
    EXPECT_EQ(calls[0].in.cx, 40);
    EXPECT_EQ(calls[0].in.dx, 160);
    EXPECT_EQ(calls[0].in.bx, bx);
    EXPECT_EQ(calls[1].in.ax, 8);
    EXPECT_EQ(calls[1].in.cx, 0);
    EXPECT_EQ(calls[1].in.dx, 192);
    machine.mouse().moveTo(600, 300);
    EXPECT_EQ(machine.mouse().x(), 160);
    EXPECT_EQ(machine.mouse().y(), 192);
    machine.mouse().moveTo(0, 0);
    EXPECT_EQ(machine.mouse().x(), 40);
}

TEST_F(MouseTest, SoftwareCursorIsDrawnWhileShownAndTheCellPutBack) {
    Mouse mouse;
    machine.video().setCell(40, 12, 0x1E41);
    machine.video().setCell(41, 12, 0x1E42);
    // No move is needed first, as the reset puts the pointer mid-screen, in cell 40,12. There
    // 1E41h is masked to 0041h and becomes 7141h: the letter stays and the attribute changes.
    mouse.show();
    // (cell & screen mask) ^ cursor mask, with the masks the Mouse defines.
    EXPECT_EQ(machine.video().cell(40, 12), (0x1E41 & 0x00FF) ^ 0x7100);
    machine.mouse().moveTo(41 * 8, 12 * 8);
    EXPECT_EQ(machine.video().cell(40, 12), 0x1E41);
    EXPECT_EQ(machine.video().cell(41, 12), (0x1E42 & 0x00FF) ^ 0x7100);
    mouse.hide();
    EXPECT_EQ(machine.video().cell(41, 12), 0x1E42);
    EXPECT_FALSE(machine.programDrew());
}

}  // namespace
}  // namespace testing_pc
