// The runs of cells a presentation redraws.
#include "pc/web/page_changes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pc::web {
namespace {

std::string describe(const std::vector<CellRun>& runs) {
    std::string out;
    for (const CellRun& run : runs) {
        if (!out.empty()) out += " ";
        out += std::to_string(run.row) + ":" + std::to_string(run.column) + "+" +
               std::to_string(run.count);
    }
    return out;
}

// A page of blanks, and the same page with a change wherever `marks` puts
// an 'x': rows of marks from the top, columns from the left. Odd rows
// change the character, even rows only the attribute.
struct Pages {
    PageCells shown;
    PageCells wanted;
};

Pages marked(const std::vector<std::string>& marks) {
    Pages pages;
    pages.shown.fill(0x0720);
    pages.wanted = pages.shown;
    for (size_t row = 0; row < marks.size(); ++row) {
        for (size_t col = 0; col < marks[row].size(); ++col) {
            if (marks[row][col] != 'x') continue;
            uint16_t& cell = pages.wanted[row * kPageColumns + col];
            cell = row % 2 ? 0x0741 : 0x1720;
        }
    }
    return pages;
}

std::string runsOf(const std::vector<std::string>& marks, int joinGap = 0) {
    Pages pages = marked(marks);
    return describe(changedRuns(pages.shown, pages.wanted, joinGap));
}

TEST(PageChanges, TheSamePageRedrawsNothing) { EXPECT_EQ(runsOf({}), ""); }

TEST(PageChanges, EachRunIsTheChangedCellsOfOneRow) {
    EXPECT_EQ(runsOf({"x"}), "0:0+1") << "an attribute alone is a change";
    EXPECT_EQ(runsOf({"", "...xxx..x"}), "1:3+3 1:8+1");
    EXPECT_EQ(runsOf({"", "", "xx", "x"}), "2:0+2 3:0+1");
    // The last cell of a row and the first of the next are two runs.
    std::string rowEnd(kPageColumns - 1, '.');
    EXPECT_EQ(runsOf({rowEnd + "x", "x"}), "0:79+1 1:0+1");
    std::vector<std::string> corners(kPageRows);
    corners.front() = "x";
    corners.back() = rowEnd + "x";
    EXPECT_EQ(runsOf(corners), "0:0+1 24:79+1");
    EXPECT_EQ(runsOf({std::string(kPageColumns, 'x')}), "0:0+80");
}

TEST(PageChanges, ShortGapsJoinRunsWhenAsked) {
    const std::string row = "x..x...x....x";
    EXPECT_EQ(runsOf({row}, 0), "0:0+1 0:3+1 0:7+1 0:12+1");
    EXPECT_EQ(runsOf({row}, 2), "0:0+4 0:7+1 0:12+1");
    EXPECT_EQ(runsOf({row}, 3), "0:0+8 0:12+1");
    EXPECT_EQ(runsOf({row}, 4), "0:0+13");
    // Never across rows, however long the gap allowed.
    std::string rowEnd(kPageColumns - 1, '.');
    EXPECT_EQ(runsOf({rowEnd + "x", "x"}, kPageColumns), "0:79+1 1:0+1");
}

TEST(PageChanges, TheWholePageIsEveryRow) {
    std::string expected;
    for (int row = 0; row < kPageRows; ++row)
        expected += (row ? " " : "") + std::to_string(row) + ":0+80";
    EXPECT_EQ(describe(wholePage()), expected);
}

}  // namespace
}  // namespace pc::web
