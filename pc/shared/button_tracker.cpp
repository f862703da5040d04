/*
 * Turns successive button masks into move, press and release records by comparing each mask with
 * the one kept from the previous feed, and renders such records as text.
 */
#include "pc/shared/button_tracker.h"

namespace pc {

std::string describe(const std::vector<MouseChange>& changes) {
    std::string out;
    for (const MouseChange& c : changes) {
        if (!out.empty()) out += ", ";
        switch (c.kind) {
        case MouseChange::Kind::Move: out += "move"; break;
        case MouseChange::Kind::Press: out += "press " + std::to_string(c.button); break;
        case MouseChange::Kind::Release: out += "release " + std::to_string(c.button); break;
        }
        out += " " + std::to_string(c.col) + "," + std::to_string(c.row);
    }
    return out;
}

void ButtonTracker::feed(int col, int row, unsigned buttons, std::vector<MouseChange>& changes) {
    // Pushed even when the cell is unchanged, so every feed yields at least one record.
    changes.push_back({MouseChange::Kind::Move, col, row, 0});
    for (int button = 0; button < kButtons; ++button) {
        unsigned bit = 1u << button;
        // With down 1 and buttons 2, button 0 gives a release, then button 1 a press.
        if ((buttons & bit) == (down & bit)) continue;
        changes.push_back({(buttons & bit) ? MouseChange::Kind::Press : MouseChange::Kind::Release,
                           col, row, button});
    }
    // Stored whole; the loop never looks at bits from kButtons up.
    down = buttons;
}

}  // namespace pc
