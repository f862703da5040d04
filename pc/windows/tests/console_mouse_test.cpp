// Console mouse events as the driver's moves, presses and releases.
#include "pc/windows/console_mouse.h"

#include <gtest/gtest.h>

#include <string>

namespace pc::win {
namespace {

// `buttons` is the full set of buttons held at the time of the event, not the one that changed;
// finding the change is the tracker's work.
MOUSE_EVENT_RECORD at(int col, int row, DWORD buttons, DWORD flags = 0) {
    MOUSE_EVENT_RECORD event{};
    event.dwMousePosition = {static_cast<SHORT>(col), static_cast<SHORT>(row)};
    event.dwButtonState = buttons;
    event.dwEventFlags = flags;
    return event;
}

// Starts each call with an empty list, so the text describes this event alone, while the tracker
// keeps its button state from call to call. `left` and `top` are the window's origin in the
// buffer.
std::string feed(MouseTracker& tracker, const MOUSE_EVENT_RECORD& event, int left = 0,
                 int top = 0) {
    std::vector<MouseChange> changes;
    tracker.feed(event, left, top, changes);
    return describe(changes);
}

// One tracker sees the whole sequence, so the order of the lines matters: each expectation depends
// on the buttons the line before it left down.
TEST(ConsoleMouse, ButtonsAreTheDriversAndOnlyChangesCount) {
    MouseTracker tracker;
    EXPECT_EQ(feed(tracker, at(10, 5, FROM_LEFT_1ST_BUTTON_PRESSED)), "move 10,5, press 0 10,5");
    EXPECT_EQ(feed(tracker, at(12, 6, FROM_LEFT_1ST_BUTTON_PRESSED, MOUSE_MOVED)), "move 12,6")
        << "a drag presses nothing again";
    EXPECT_EQ(feed(tracker, at(12, 6, 0)), "move 12,6, release 0 12,6");
    EXPECT_EQ(feed(tracker, at(3, 20, RIGHTMOST_BUTTON_PRESSED)), "move 3,20, press 1 3,20");
    EXPECT_EQ(feed(tracker, at(3, 20, 0)), "move 3,20, release 1 3,20");
    EXPECT_EQ(feed(tracker, at(70, 2, FROM_LEFT_2ND_BUTTON_PRESSED)), "move 70,2, press 2 70,2");
    EXPECT_EQ(feed(tracker, at(70, 2, 0)), "move 70,2, release 2 70,2");
    EXPECT_EQ(feed(tracker, at(1, 1, 0, MOUSE_MOVED)), "move 1,1");
}

TEST(ConsoleMouse, SeveralButtonsAtOnceAndADoubleClick) {
    MouseTracker tracker;
    EXPECT_EQ(feed(tracker, at(0, 0, FROM_LEFT_1ST_BUTTON_PRESSED | RIGHTMOST_BUTTON_PRESSED)),
              "move 0,0, press 0 0,0, press 1 0,0");
    // The state goes from both buttons to the right one alone, so just button 0 is released and
    // button 1 stays down until the next event.
    EXPECT_EQ(feed(tracker, at(0, 0, RIGHTMOST_BUTTON_PRESSED)), "move 0,0, release 0 0,0");
    EXPECT_EQ(feed(tracker, at(0, 0, 0)), "move 0,0, release 1 0,0");
    EXPECT_EQ(feed(tracker, at(4, 4, FROM_LEFT_1ST_BUTTON_PRESSED)), "move 4,4, press 0 4,4");
    EXPECT_EQ(feed(tracker, at(4, 4, 0)), "move 4,4, release 0 4,4");
    EXPECT_EQ(feed(tracker, at(4, 4, FROM_LEFT_1ST_BUTTON_PRESSED, DOUBLE_CLICK)),
              "move 4,4, press 0 4,4")
        << "the second press of a double click is a press";
}

// Wheel events use the high word of the button state for the rotation, so bits set there must not
// count as buttons, and not even a move is reported. A press of an unsupported button still
// reports its position.
TEST(ConsoleMouse, TheWheelAndFurtherButtonsMeanNothing) {
    MouseTracker tracker;
    EXPECT_EQ(feed(tracker, at(5, 5, 0xFF880000, MOUSE_WHEELED)), "");
    EXPECT_EQ(feed(tracker, at(5, 5, 0x00780000, MOUSE_HWHEELED)), "");
    EXPECT_EQ(feed(tracker, at(5, 5, FROM_LEFT_3RD_BUTTON_PRESSED)), "move 5,5");
}

TEST(ConsoleMouse, PositionsCountFromTheWindowsTopLeft) {
    MouseTracker tracker;
    // A buffer scrolled 200 lines down: buffer row 205 is the window's 5.
    EXPECT_EQ(feed(tracker, at(10, 205, FROM_LEFT_1ST_BUTTON_PRESSED), 0, 200),
              "move 10,5, press 0 10,5");
    // Column 2 less 4 and row 150 less 200 are both negative and become 0. The release is still
    // reported, since the button went down in the event before.
    EXPECT_EQ(feed(tracker, at(2, 150, 0), 4, 200), "move 0,0, release 0 0,0")
        << "above the window";
}

}  // namespace
}  // namespace pc::win
