// The yardstick the benchmark holds the pager to: the least bytes of an
// update, for small screens whose least can be counted by hand in
// xterm-256color's strings (cup \e[r;cH, cuf \e[nC, cuf1 \e[C, hpa \e[cG,
// el \e[K, and CR LF).
#include "bench/least_update.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int kRows = 3;
constexpr int kCols = 20;

// Rows of text, padded with blanks; \u escapes stand for themselves.
ShownScreen screenOf(const std::vector<std::u32string>& rows) {
    ShownScreen screen;
    for (int r = 0; r < kRows; ++r) {
        std::u32string text = r < static_cast<int>(rows.size()) ? rows[r] : U"";
        for (int c = 0; c < kCols; ++c) {
            uint32_t ch = c < static_cast<int>(text.size()) ? text[c] : U' ';
            screen.push_back(ShownCell{ch, 7, 0, 0});
        }
    }
    return screen;
}

TEST(LeastUpdate, CountsTheCheapestWayToEachChange) {
    MoveCosts costs("xterm-256color", kRows, kCols);
    const struct {
        const char* what;
        std::vector<std::u32string> before, after;
        size_t least;
    } cases[] = {
        {"nothing changed", {U"abc"}, {U"abc"}, 0},
        {"one cell: a move and the cell", {U"abcdef"}, {U"abcdeX"}, 6 + 1},
        {"a stretch", {U"hello world"}, {U"hello there"}, 6 + 5},
        {"a gap of four: a move as short as the cells", {U"abcdef"}, {U"XbcdeY"}, 6 + 1 + 4 + 1},
        {"a long gap: a move, not the cells",
         {U"abcdefghij\u2500Z"},
         {U"Xbcdefghij\u2500Y"},
         6 + 1 + 5 + 1},
        {"a gap of one: the cell again", {U"abc"}, {U"XbY"}, 6 + 3},
        {"the next row: CR LF", {U"abc", U"abc"}, {U"Xbc", U"Xbc"}, 6 + 1 + 2 + 1},
        {"a row skipped: a move", {U"abc", U"", U"abc"}, {U"Xbc", U"", U"Xbc"}, 6 + 1 + 6 + 1},
        {"a blank tail: one erase", {U"abcdefghij"}, {U"ab"}, 6 + 3},
        {"a short blank tail: the blank", {U"abcdefghij"}, {U"abcdefghi"}, 7 + 1},
        {"two bytes a character in UTF-8", {U"abc"}, {U"a\u00e9c"}, 6 + 2},
        {"the last column", {U"abcdefghijklmnopqrst"}, {U"abcdefghijklmnopqrsX"}, 7 + 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(leastUpdate(screenOf(c.before), screenOf(c.after), costs, kRows, kCols), c.least)
            << c.what;
    }
}

TEST(LeastUpdate, AChangeOfColourAloneIsAChange) {
    MoveCosts costs("xterm-256color", kRows, kCols);
    ShownScreen before = screenOf({U"abc"});
    ShownScreen after = before;
    after[1].background = 4;
    EXPECT_EQ(leastUpdate(before, after, costs, kRows, kCols), 6u + 1u);
}

}  // namespace
