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
    changes.push_back({MouseChange::Kind::Move, col, row, 0});
    DWORD now = event.dwButtonState & ((1u << kButtons) - 1);
    for (int button = 0; button < kButtons; ++button) {
        DWORD bit = 1u << button;
        if ((now & bit) == (down & bit)) continue;
        changes.push_back({(now & bit) ? MouseChange::Kind::Press : MouseChange::Kind::Release, col,
                           row, button});
    }
    down = now;
}

}  // namespace pc::win
