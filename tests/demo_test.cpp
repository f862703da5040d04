/*
 * Runs the mains of the screen demo and the mouse demo on an emulated PC with scripted input. A
 * test queues its steps first and then runs the demo; each wait for input records a snapshot of
 * the page and plays the next step, and a wait with no step left throws, so a demo that waits too
 * often fails and does not hang. The screen tests compare those snapshots cell by cell, while the
 * mouse tests compare the printed lines and the logged interrupt 33h requests.
 */
#include <string>

#include "mymou/mousedemo.h"
#include "myscr/screendemo.h"
#include "test_support.h"

namespace testing_pc {
namespace {

using S = ScriptedFrontEnd;

class ScreenDemoTest : public PcTest {
protected:
    // Gives each cell a known character and attribute before the demo starts, so the test can tell
    // what the demo left alone and what it blanked while keeping the colour.
    ScreenDemoTest() { paintPattern(); }
    int run() {
        char name[] = "screendemo";
        char* argv[] = {name, nullptr};
        return screendemoMain(1, argv);
    }
};

// The attribute is shifted before it is combined, so 'A' with attribute 0x1F gives 0x1F41.
uint16_t patternCell(int col, int row) {
    return static_cast<uint16_t>(patternChar(col, row) | patternAttr(col, row) << 8);
}

// A snapshot belongs to the wait before its key: the first shows the page before "a" is taken, and
// the last key ends the run without another one. The extended key is one step of two bytes, so an
// empty keyboard at the end shows that both were consumed.
TEST_F(ScreenDemoTest, ShowsItsScriptOneStepPerKey) {
    script.then(S::keys("a")).then(S::extendedKey(0x3B)).then(S::keys("\r")).then(S::keys(" "));
    ASSERT_EQ(run(), 0);
    ASSERT_EQ(script.snapshots().size(), 4u);
    EXPECT_EQ(script.stepsLeft(), 0u);
    EXPECT_TRUE(machine.keyboard().empty());
    const Snapshot& drawn = script.snapshots()[0];
    const Snapshot& up = script.snapshots()[1];
    const Snapshot& down = script.snapshots()[2];
    const Snapshot& last = script.snapshots()[3];

    // First wait: rows 0-23 blanked in their own colours, the green block,
    // the five lines over it; row 24 as it was.
    for (int row = 0; row < 25; ++row) {
        for (int col = 0; col < 80; ++col) {
            uint16_t want = patternCell(col, row);
            if (row < 24) want = static_cast<uint16_t>(' ' | (want & 0xFF00));
            // The green block covers columns 1-15 and the text columns 1-38. The text replaces
            // only the character, so its first 15 columns are green and the others keep the
            // pattern's colour; the block therefore has to be worked out before the text.
            if (col >= 1 && col <= 15 && row >= 5 && row <= 9) want = 0x2F20;
            if (col >= 1 && col <= 38 && row >= 5 && row <= 9) {
                // The fixed part is 37 characters and the digit makes 38, which fills columns 1-38
                // exactly. Row 5 carries the number 1 and row 9 the number 5.
                std::string line =
                    "this is a test. this is a test. line " + std::to_string(row - 4);
                want = static_cast<uint16_t>((want & 0xFF00) | static_cast<uint8_t>(line[col - 1]));
            }
            ASSERT_EQ(drawn.cell(col, row), want) << col << "," << row;
        }
    }
    // Each scroll against the page before it.
    for (int row = 0; row < 25; ++row) {
        for (int col = 0; col < 80; ++col) {
            // The scrolled window, columns 5-14 and rows 3-7, both ends included. Scrolling up,
            // rows 3-6 take the row below and row 7 becomes spaces that keep their attribute.
            bool inFirst = col >= 5 && col <= 14 && row >= 3 && row <= 7;
            uint16_t wantUp = drawn.cell(col, row);
            if (inFirst) {
                wantUp = row < 7 ? drawn.cell(col, row + 1)
                                 : static_cast<uint16_t>(' ' | (drawn.cell(col, 7) & 0xFF00));
            }
            ASSERT_EQ(up.cell(col, row), wantUp) << "after the first scroll " << col << "," << row;
            // Scrolling down starts from the scrolled page, so it does not restore everything:
            // rows 4-7 get their first contents back, but row 3 is blank, in the attribute that
            // came up from row 4.
            uint16_t wantDown = up.cell(col, row);
            if (inFirst) {
                wantDown = row > 3 ? up.cell(col, row - 1)
                                   : static_cast<uint16_t>(' ' | (up.cell(col, 3) & 0xFF00));
            }
            ASSERT_EQ(down.cell(col, row), wantDown) << "after the second " << col << "," << row;
            uint16_t wantLast = down.cell(col, row);
            // Rows 5-8 of columns 32-41 take the row below. Row 9 is then overwritten from column
            // 32 to 46 by the 15 characters of the text, in the colours already there.
            if (col >= 32 && col <= 41 && row >= 5 && row <= 8) wantLast = down.cell(col, row + 1);
            if (row == 9 && col >= 32 && col <= 46) {
                wantLast = static_cast<uint16_t>((down.cell(col, 9) & 0xFF00) |
                                                 static_cast<uint8_t>(" the line last."[col - 32]));
            }
            ASSERT_EQ(last.cell(col, row), wantLast) << "after the third " << col << "," << row;
        }
    }
    // The cursor is shaped once, at construction, and never moved or hidden.
    for (const auto& r : requests(0x10)) {
        EXPECT_NE(r.in.ah(), 0x02);
        if (r.in.ah() == 0x01) {
            EXPECT_EQ(r.in.cx, 0x0708);
        }
    }
    EXPECT_EQ(machine.video().cursorStart(), 7);
    EXPECT_EQ(machine.video().cursorEnd(), 8);
    EXPECT_EQ(handles.output, "");
}

// One step but two snapshots: the second wait records the page before it finds the script empty
// and throws.
TEST_F(ScreenDemoTest, RunningOutOfScriptFailsInsteadOfHanging) {
    script.then(S::keys("a"));
    EXPECT_THROW(run(), pc::virt::ScriptExhausted);
    EXPECT_EQ(script.snapshots().size(), 2u);
}

// Standard handles that note whether the mouse cursor showed at each write.
class WatchedHandles : public pc::virt::CapturedHandles {
public:
    explicit WatchedHandles(Machine& m) : machine(m) {}
    // Counts the writes made while the pointer is visible, then captures the text as usual. The
    // demo has to hide the pointer before it prints, so the tests want this count to stay 0.
    bool write(pc::Stream stream, const char* bytes, uint16_t size) override {
        if (machine.mouse().cursorShown()) ++writesWhileShown;
        return CapturedHandles::write(stream, bytes, size);
    }
    Machine& machine;
    int writesWhileShown = 0;
};

class MouseDemoTest : public PcTest {
protected:
    // The base class is built first, so the machine already exists when `watched` takes its
    // reference. From here on the demo's output is found in `watched`, not in the fixture's own
    // handles.
    explicit MouseDemoTest(MachineConfig config = {}) : PcTest(config), watched(machine) {
        machine.setHandles(&watched);
    }
    int run() {
        char name[] = "mousedemo";
        char* argv[] = {name, nullptr};
        return mousedemoMain(1, argv);
    }
    WatchedHandles watched;
};

TEST_F(MouseDemoTest, PrintsOneLinePerPassAndKindOfEvent) {
    // Each braced group is one pass. Two left clicks in the first give one "pressed" line, and the
    // right and middle presses give none, as those buttons are reported on release. Positions are
    // in pixels, eight to a cell: column 10, row 3 prints as 80, 24.
    script.then({S::moveTo(10, 3), S::click(0), S::click(0), S::press(1), S::press(2)})
        .then({S::moveTo(12, 4), S::release(1), S::click(1)})
        .then({S::moveTo(30, 20), S::release(2)})
        .then({S::moveTo(0, 0), S::click(0), S::click(1)})
        .then(S::extendedKey(0x48));
    ASSERT_EQ(run(), 0);
    EXPECT_EQ(watched.output,
              "pressed :  x = 80, y = 24\n"
              "released :  x = 96, y = 32\n"
              // The middle release confines the pointer to columns 5-20 and
              // rows 5-10, so the next press is clamped to 40, 40.
              "middle :  x = 240, y = 160\n"
              "pressed :  x = 40, y = 40\n"
              "released :  x = 40, y = 40\n");
    EXPECT_EQ(watched.writesWhileShown, 0);
    EXPECT_TRUE(machine.keyboard().empty());
    EXPECT_EQ(script.stepsLeft(), 0u);
    EXPECT_FALSE(machine.programDrew());
}

// A right release opens the whole page, 0-632 by 0-192, where 632 is column 79 times 8 and 192 is
// row 24 times 8. A middle release narrows it to 40-160 by 40-80.
TEST_F(MouseDemoTest, LimitRequestsAndTheHideAtTheEnd) {
    script.then(S::click(1)).then(S::click(2)).then(S::keys("q"));
    ASSERT_EQ(run(), 0);
    std::vector<std::pair<uint16_t, uint16_t>> horizontal, vertical;
    for (const auto& r : requests(0x33)) {
        // Requests 7 and 8 set the horizontal and vertical limits, with the lowest position in CX
        // and the highest in DX.
        if (r.in.ax == 7) horizontal.push_back({r.in.cx, r.in.dx});
        if (r.in.ax == 8) vertical.push_back({r.in.cx, r.in.dx});
    }
    using Limits = std::vector<std::pair<uint16_t, uint16_t>>;
    EXPECT_EQ(horizontal, (Limits{{0, 632}, {40, 160}}));
    EXPECT_EQ(vertical, (Limits{{0, 192}, {40, 80}}));
    // The cursor shows when the loop ends: one hide request, the last one.
    auto calls = requests(0x33);
    EXPECT_EQ(calls.back().in.ax, 2);
    EXPECT_FALSE(machine.mouse().cursorShown());
}

// Right and middle released before one pass: the right is reported and
// sets its limits first, so the middle's confinement is what stays.
TEST_F(MouseDemoTest, BothReleasesInOnePassGoRightThenMiddle) {
    // Each line gives the place of its own release, 96, 32 for the right and 240, 160 for the
    // middle, although the pointer has reached the second place by the time the pass reads them.
    script.then({S::moveTo(12, 4), S::click(1), S::moveTo(30, 20), S::click(2)}).then(S::keys("q"));
    ASSERT_EQ(run(), 0);
    EXPECT_EQ(watched.output,
              "released :  x = 96, y = 32\n"
              "middle :  x = 240, y = 160\n");
    EXPECT_EQ(machine.mouse().minX(), 40);
    EXPECT_EQ(machine.mouse().maxX(), 160);
    EXPECT_EQ(machine.mouse().minY(), 40);
    EXPECT_EQ(machine.mouse().maxY(), 80);
}

class MouseDemoWithoutDriverTest : public MouseDemoTest {
protected:
    // The false in the configuration leaves out the mouse driver; all else is as in the base
    // fixture.
    MouseDemoWithoutDriverTest() : MouseDemoTest(MachineConfig{Adapter::Colour, false}) {}
};

TEST_F(MouseDemoWithoutDriverTest, PrintsNothingAndEndsOnAKey) {
    // The clicks use up one wait and reach no driver, so the loop goes round silently until the
    // key ends it.
    script.then({S::click(0), S::click(1), S::click(2)}).then(S::keys("k"));
    ASSERT_EQ(run(), 0);
    EXPECT_EQ(watched.output, "");
    int hides = 0;
    for (const auto& r : requests(0x33)) hides += r.in.ax == 2;
    // Each pass shows and hides nothing; at the end no hide request either.
    EXPECT_EQ(hides, 0);
}

// The failed write ends the loop at once: no key is needed (the script has
// none, so another wait would fail the test).
TEST_F(MouseDemoTest, AFailedWriteEndsItWithAMessage) {
    watched.failWrites = true;
    script.then(S::click(0));
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(watched.error, "mousedemo: cannot write standard output\n");
}

// With the handles posing as a file, both lines have to arrive complete and in order by the end of
// the run. The pointer is not moved, so both give its starting place, column 40 and row 12.
TEST_F(MouseDemoTest, RedirectedOutputIsHeldUntilTheEnd) {
    watched.device = false;
    script.then(S::click(0)).then(S::click(0)).then(S::keys("q"));
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(watched.output, "pressed :  x = 320, y = 96\npressed :  x = 320, y = 96\n");
}

}  // namespace
}  // namespace testing_pc
