/*
 * Compares two pages row by row and gathers differing cells into runs; each row starts a fresh
 * run, so none spans two rows.
 */
#include "pc/web/page_changes.h"

namespace pc::web {

std::vector<CellRun> changedRuns(const PageCells& shown, const PageCells& wanted, int joinGap) {
    std::vector<CellRun> runs;
    for (int row = 0; row < kPageRows; ++row) {
        const int first = row * kPageColumns;
        // The run being gathered in this row; column -1 while there is none.
        CellRun run{row, -1, 0};
        for (int col = 0; col < kPageColumns; ++col) {
            if (shown[first + col] == wanted[first + col]) continue;
            int end = run.column + run.count;
            // The gap is `col - end`: changes at columns 0 and 3 give end 1 and gap 2, so
            // `joinGap` 2 makes one run of four cells.
            if (run.column >= 0 && col - end <= joinGap) {
                run.count = col + 1 - run.column;
                continue;
            }
            if (run.column >= 0) runs.push_back(run);
            run = {row, col, 1};
        }
        if (run.column >= 0) runs.push_back(run);
    }
    return runs;
}

std::vector<CellRun> wholePage() {
    std::vector<CellRun> runs;
    for (int row = 0; row < kPageRows; ++row) runs.push_back({row, 0, kPageColumns});
    return runs;
}

}  // namespace pc::web
