// Pointer events as the mouse driver wants them: the pointer's cell and
// each button that went down or up since the event before. Consoles and
// browsers report which buttons are down, not which changed, so the
// change is worked out here, once for every front end.
#ifndef PC_SHARED_BUTTON_TRACKER_H
#define PC_SHARED_BUTTON_TRACKER_H

#include <string>
#include <vector>

namespace pc {

struct MouseChange {
    enum class Kind { Move, Press, Release };
    Kind kind = Kind::Move;
    // The cell under the pointer, counted from the page's top left.
    int col = 0;
    int row = 0;
    // Press and Release: the driver's button (0 left, 1 right, 2 middle).
    int button = 0;
};

// The changes as text, for tests and traces: "move 10,5, press 0 10,5".
std::string describe(const std::vector<MouseChange>& changes);

class ButtonTracker {
public:
    static constexpr int kButtons = 3;

    // Appends a move to (col, row), then a press or a release for each
    // button whose state changed, in button order. Bit b of `buttons` is
    // set while driver button b is down; bits past the driver's three are
    // ignored.
    void feed(int col, int row, unsigned buttons, std::vector<MouseChange>& changes);

private:
    unsigned down = 0;
};

}  // namespace pc

#endif
