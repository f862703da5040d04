// Console mouse events as the mouse driver wants them: the pointer's cell
// and each button that went down or up since the event before. The console
// numbers the buttons in its state bits as the driver does (bit 0 left,
// bit 1 right, bit 2 middle), so bit b is driver button b.
#ifndef PC_WINDOWS_CONSOLE_MOUSE_H
#define PC_WINDOWS_CONSOLE_MOUSE_H

#include <windows.h>

#include <vector>

#include "pc/shared/button_tracker.h"

namespace pc::win {

// Tracks the buttons across events, since the console reports which are
// down, not which changed.
class MouseTracker {
public:
    // Appends what `event` means: a move to its cell, then a press or a
    // release for each button whose state changed, in button order. Wheel
    // events mean nothing here. (windowLeft, windowTop) is the buffer cell
    // at the window's top left.
    void feed(const MOUSE_EVENT_RECORD& event, int windowLeft, int windowTop,
              std::vector<MouseChange>& changes);

private:
    ButtonTracker buttons;
};

}  // namespace pc::win

#endif
