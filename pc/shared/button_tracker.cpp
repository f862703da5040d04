#include "pc/shared/button_tracker.h"

namespace pc {

void ButtonTracker::feed(int col, int row, unsigned buttons, std::vector<MouseChange>& changes) {
    changes.push_back({MouseChange::Kind::Move, col, row, 0});
    for (int button = 0; button < kButtons; ++button) {
        unsigned bit = 1u << button;
        if ((buttons & bit) == (down & bit)) continue;
        changes.push_back({(buttons & bit) ? MouseChange::Kind::Press : MouseChange::Kind::Release,
                           col, row, button});
    }
    down = buttons;
}

}  // namespace pc
