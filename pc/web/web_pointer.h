// Browser pointer events (mouse, pen, touch) as the mouse driver wants
// them: the cell under the pointer and the buttons that went down or up.
// The DOM numbers its `buttons` bits as the driver numbers its buttons
// (bit 0 left, bit 1 right, bit 2 middle), so bit b is driver button b;
// a tap comes as a left press and its release.
#ifndef PC_WEB_WEB_POINTER_H
#define PC_WEB_WEB_POINTER_H

#include <vector>

#include "pc/shared/button_tracker.h"

namespace pc::web {

struct PointerEvent {
    // The pointer in CSS pixels from the screen element's top left, and
    // that element's size; the element shows the whole 80 x 25 page.
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    // The DOM bitmask of the buttons down: 1 left, 2 right, 4 middle.
    int buttons = 0;
};

// Tracks the buttons across events, since the DOM reports which are down.
class PointerTracker {
public:
    // Appends what `event` means: a move to its cell, then a press or a
    // release for each button whose state changed, in button order. The
    // cell is clamped to the page, so a drag past the screen's edge stays
    // on its border. The driver's position is the cell times its units per
    // cell (8).
    void feed(const PointerEvent& event, std::vector<MouseChange>& changes);

private:
    ButtonTracker buttons;
};

}  // namespace pc::web

#endif
