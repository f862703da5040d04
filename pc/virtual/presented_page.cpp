/*
 * Keeps the page just read beside the last one shown; presented must follow read, since it copies
 * what read stored.
 */
#include "pc/virtual/presented_page.h"

namespace pc::virt {

void PresentedPage::read(const Video& video) {
    now = shownCells(video);
    wantedCursor = shownCursor(video);
}

void PresentedPage::presented() {
    last = now;
    pageKnown = true;
    lastCursor = wantedCursor;
    cursorKnown = true;
}

}  // namespace pc::virt
