#include "pc/web/web_pointer.h"

#include <cmath>

#include "pc/shared/text_page.h"

namespace pc::web {

namespace {

// The cell of `count` across a `size` pixels long that `at` falls in,
// clamped to the page; the first one when the element has no size yet.
int cellAlong(double at, double size, int count) {
    if (!(size > 0) || !(at > 0)) return 0;
    double cell = std::floor(at * count / size);
    if (cell >= count) return count - 1;
    return static_cast<int>(cell);
}

}  // namespace

void PointerTracker::feed(const PointerEvent& event, std::vector<MouseChange>& changes) {
    int col = cellAlong(event.x, event.width, kPageColumns);
    int row = cellAlong(event.y, event.height, kPageRows);
    buttons.feed(col, row, static_cast<unsigned>(event.buttons), changes);
}

}  // namespace pc::web
