// Browser pointer events as the driver's cell moves, presses and releases.
#include "pc/web/web_pointer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace pc::web {
namespace {

// A screen element 640 x 400 CSS pixels: 8 x 16 per cell.
PointerEvent at(double x, double y, int buttons = 0, double width = 640, double height = 400) {
    // `buttons` is the DOM's mask of all buttons held at the event, not the one that has just
    // changed.
    return {x, y, width, height, buttons};
}

// The tracker is the caller's because it remembers the held buttons from one event to the next.
// The list of changes is new each time, so the text describes this event alone.
std::string feed(PointerTracker& tracker, const PointerEvent& event) {
    std::vector<MouseChange> changes;
    tracker.feed(event, changes);
    return describe(changes);
}

// A position is scaled to 80 columns and 25 rows and rounded down: 321 * 80 / 640 is 40.1, column
// 40, and 200.5 * 25 / 400 is 12.5, row 12. The far edge would be column 80 and row 25, so it is
// held to 79,24. An element without size and a position that is not a number have to end at 0,0.
TEST(WebPointer, TheCellIsThePartOfTheElementUnderThePointer) {
    struct {
        const char* name;
        PointerEvent event;
        const char* cell;
    } cases[] = {
        {"top left", at(0, 0), "move 0,0"},
        {"the first cell's last pixel", at(7.9, 15.9), "move 0,0"},
        {"the second cell", at(8, 16), "move 1,1"},
        {"a cell in the middle", at(321, 200.5), "move 40,12"},
        {"bottom right", at(639.9, 399.9), "move 79,24"},
        {"the far edges", at(640, 400), "move 79,24"},
        {"dragged out past the bottom right", at(5000, 900), "move 79,24"},
        {"dragged out past the top left", at(-3, -40), "move 0,0"},
        {"a screen scaled up", at(20, 70, 0, 1600, 1000), "move 1,1"},
        {"a screen scaled down", at(319, 199, 0, 320, 200), "move 79,24"},
        {"an element of no size yet", at(10, 10, 0, 0, 0), "move 0,0"},
        {"no position", at(NAN, NAN), "move 0,0"},
    };
    for (const auto& c : cases) {
        // A new tracker for each case, so none depends on the one before.
        PointerTracker tracker;
        EXPECT_EQ(feed(tracker, c.event), c.cell) << c.name;
    }
}

// Every event gives a move first, so a press or release happens at the cell the pointer has
// reached. Presses and releases come from comparing the mask with the previous one.
TEST(WebPointer, ButtonsAreTheDriversAndOnlyChangesCount) {
    PointerTracker tracker;
    EXPECT_EQ(feed(tracker, at(80, 80, 1)), "move 10,5, press 0 10,5");
    EXPECT_EQ(feed(tracker, at(96, 96, 1)), "move 12,6") << "a drag presses nothing again";
    EXPECT_EQ(feed(tracker, at(96, 96, 0)), "move 12,6, release 0 12,6");
    EXPECT_EQ(feed(tracker, at(24, 320, 2)), "move 3,20, press 1 3,20") << "DOM bit 1 is right";
    EXPECT_EQ(feed(tracker, at(24, 320, 0)), "move 3,20, release 1 3,20");
    EXPECT_EQ(feed(tracker, at(560, 32, 4)), "move 70,2, press 2 70,2") << "DOM bit 2 is middle";
    EXPECT_EQ(feed(tracker, at(560, 32, 0)), "move 70,2, release 2 70,2");
    EXPECT_EQ(feed(tracker, at(8, 16, 0)), "move 1,1");
}

TEST(WebPointer, SeveralButtonsTapsAndButtonsTheDriverLacks) {
    PointerTracker tracker;
    EXPECT_EQ(feed(tracker, at(0, 0, 1 | 2)), "move 0,0, press 0 0,0, press 1 0,0");
    // The mask goes from 3 to 2: only bit 0 has changed, so the right button stays held and is not
    // reported again.
    EXPECT_EQ(feed(tracker, at(0, 0, 2)), "move 0,0, release 0 0,0");
    EXPECT_EQ(feed(tracker, at(0, 0, 0)), "move 0,0, release 1 0,0");
    // A tap: the touch's down and up, each with the left button's bit.
    EXPECT_EQ(feed(tracker, at(40, 48, 1)), "move 5,3, press 0 5,3");
    EXPECT_EQ(feed(tracker, at(40, 48, 0)), "move 5,3, release 0 5,3");
    // Back and forward (8 and 16) have no driver button.
    EXPECT_EQ(feed(tracker, at(40, 48, 8 | 16)), "move 5,3");
    // From 24 to 9 bit 4 goes and bit 0 comes; only bit 0 belongs to a driver button, so one press
    // is reported.
    EXPECT_EQ(feed(tracker, at(40, 48, 8 | 1)), "move 5,3, press 0 5,3");
    EXPECT_EQ(feed(tracker, at(40, 48, 0)), "move 5,3, release 0 5,3");
}

}  // namespace
}  // namespace pc::web
