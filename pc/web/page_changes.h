// Which cells of the page a presentation has to redraw: the runs of cells
// that differ from what is shown, each within one row, so the page's
// script touches only those.
#ifndef PC_WEB_PAGE_CHANGES_H
#define PC_WEB_PAGE_CHANGES_H

#include <vector>

#include "pc/shared/text_page.h"

namespace pc::web {

// `count` cells from (row, column) to the right, 0-based.
struct CellRun {
    int row = 0;
    int column = 0;
    int count = 0;
};

// The runs of cells in which `shown` and `wanted` differ, top to bottom
// and left to right; none when the pages are the same. Unchanged cells
// between two changes are taken into one run when there are at most
// `joinGap` of them: redrawing a few cells costs less than another call
// into the page. With 0, every run is exactly the changed cells.
std::vector<CellRun> changedRuns(const PageCells& shown, const PageCells& wanted, int joinGap = 0);

// Every row whole, for the first presentation, when nothing is shown yet.
std::vector<CellRun> wholePage();

}  // namespace pc::web

#endif
