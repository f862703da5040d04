#include "pc/windows/console_mouse.h"

namespace pc::win {

void MouseTracker::feed(const MOUSE_EVENT_RECORD& event, int windowLeft, int windowTop,
                        std::vector<MouseChange>& changes) {
    // A wheel event's high word is the wheel's turn, not buttons.
    if (event.dwEventFlags & (MOUSE_WHEELED | MOUSE_HWHEELED)) return;
    int col = event.dwMousePosition.X - windowLeft;
    int row = event.dwMousePosition.Y - windowTop;
    if (col < 0) col = 0;
    if (row < 0) row = 0;
    buttons.feed(col, row, event.dwButtonState, changes);
}

}  // namespace pc::win
