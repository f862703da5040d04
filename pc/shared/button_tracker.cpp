#include "pc/shared/button_tracker.h"

namespace pc {

void ButtonTracker::feed(int col, int row, unsigned buttons, std::vector<MouseChange>& changes) {
    changes.push_back({MouseChange::Kind::Move, col, row, 0});
    unsigned now = buttons & ((1u << kButtons) - 1);
    for (int button = 0; button < kButtons; ++button) {
        unsigned bit = 1u << button;
        if ((now & bit) == (down & bit)) continue;
        changes.push_back({(now & bit) ? MouseChange::Kind::Press : MouseChange::Kind::Release, col,
                           row, button});
    }
    down = now;
}

}  // namespace pc
