// What a front end presented last, so that the next present sends only what
// changed: the page's cells and the cursor. A front end whose device keeps
// its own account (the terminal's Display) needs none.
#ifndef PC_VIRTUAL_PRESENTED_PAGE_H
#define PC_VIRTUAL_PRESENTED_PAGE_H

#include "pc/shared/text_page.h"
#include "pc/virtual/page_view.h"
#include "pc/virtual/video.h"

namespace pc::virt {

class PresentedPage {
public:
    // Takes the page and the cursor the adapter shows now, to compare with
    // what was presented.
    void read(const Video& video);
    const PageCells& page() const { return now; }
    // The page presented last; null before the first, when all of it goes.
    const PageCells* before() const { return pageKnown ? &last : nullptr; }
    const ShownCursor& cursor() const { return wantedCursor; }
    // The cursor must be set: none was yet, or it differs from the last.
    bool cursorChanged() const { return !cursorKnown || wantedCursor.differsFrom(lastCursor); }
    // What was read is on display now.
    void presented();

private:
    PageCells now{};
    PageCells last{};
    bool pageKnown = false;
    ShownCursor wantedCursor;
    ShownCursor lastCursor;
    bool cursorKnown = false;
};

}  // namespace pc::virt

#endif
