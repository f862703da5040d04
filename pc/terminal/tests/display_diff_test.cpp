// The display's update from one page to the next, read back through a
// terminal emulator: whatever the display chooses (erases, relative moves,
// rewritten cells, fewer style codes), the terminal must end up showing the
// new page cell for cell, on terminals with and without those abilities.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "pc/terminal/display.h"
#include "pc/terminal/tests/terminal_readback.h"

namespace pc::term {
namespace {

TerminalCodes load(const char* name) {
    TerminalCodes codes;
    std::string why;
    EXPECT_TRUE(TerminalCodes::load(name, &codes, &why)) << why;
    return codes;
}

// Pages like a program draws them: lines of text with blank tails, coloured
// bars and blank areas, a few odd cells; and the next page made from the
// last by the changes a program makes.
class PageMaker {
public:
    explicit PageMaker(uint32_t seed) : rng(seed) {}

    PageImage first() {
        PageImage page;
        page.cells.fill(0x0720);
        for (int row = 0; row < kPageRows; ++row) line(page, row);
        return page;
    }

    PageImage next(const PageImage& last) {
        PageImage page = last;
        int changes = 1 + below(6);
        for (int i = 0; i < changes; ++i) {
            switch (below(6)) {
            case 0: {  // a page turn: lines move up, new ones come in below
                int top = below(10);
                int bottom = top + 5 + below(kPageRows - top - 5);
                int by = 1 + below(bottom - top);
                for (int row = top; row < bottom; ++row) {
                    for (int col = 0; col < kPageColumns; ++col) {
                        page.cells[row * kPageColumns + col] =
                            row + by < bottom ? page.cells[(row + by) * kPageColumns + col] : 0;
                    }
                    if (row + by >= bottom) line(page, row);
                }
                break;
            }
            case 1: line(page, below(kPageRows)); break;
            case 2:  // blanks, in any colours, to the row's end or not
                stretch(page, below(kPageRows), below(kPageColumns), 1 + below(kPageColumns),
                        below(2) == 0 ? ' ' : 0, attribute());
                break;
            case 3:  // single cells here and there
                for (int n = below(12); n > 0; --n) page.cells[below(kCells)] = anyCell();
                break;
            case 4:  // a coloured bar inside a line
                stretch(page, below(kPageRows), below(kPageColumns), 1 + below(20), -1,
                        attribute());
                break;
            default:  // the bottom right corner
                page.cells[kCells - 1 - below(2)] = below(2) == 0 ? anyCell() : 0x0720;
                break;
            }
        }
        page.cursor = static_cast<CursorShape>(below(3));
        page.cursorRow = below(kPageRows);
        page.cursorCol = below(kPageColumns);
        return page;
    }

private:
    int below(int n) { return static_cast<int>(rng() % static_cast<uint32_t>(n)); }

    uint8_t attribute() {
        static const uint8_t kAttributes[] = {0x07, 0x07, 0x07, 0x07, 0x1E, 0x17, 0x70, 0x0F,
                                              0x01, 0x00, 0x87, 0x4F, 0x10, 0x08, 0x71};
        return kAttributes[below(sizeof kAttributes)];
    }

    uint16_t anyCell() { return static_cast<uint16_t>(below(256) | attribute() << 8); }

    char text() {
        static const char kText[] = "etaoin shrdlu  ETAOIN 0123456789.,;-";
        return kText[below(sizeof kText - 1)];
    }

    // `length` cells from `col` of `row`: `character`, or text when -1.
    void stretch(PageImage& page, int row, int col, int length, int character, uint8_t attr) {
        for (int c = col; c < col + length && c < kPageColumns; ++c) {
            int ch = character >= 0 ? character : static_cast<uint8_t>(text());
            page.cells[row * kPageColumns + c] = static_cast<uint16_t>(ch | attr << 8);
        }
    }

    // A line of text in one colour, then blanks in it to the end of the row.
    void line(PageImage& page, int row) {
        uint8_t attr = below(3) == 0 ? attribute() : 0x07;
        int length = below(4) == 0 ? 0 : below(kPageColumns + 1);
        stretch(page, row, 0, length, -1, attr);
        stretch(page, row, length, kPageColumns - length, ' ', attr);
    }

    std::mt19937 rng;
};

struct Kind {
    const char* term;
    int rows;
    int cols;
};

// Terminals with and without bce, ech, hpa, colours and a safe last cell
// (sun: monochrome, and wraps at once; cons25: wraps at once, with bce), and
// terminals larger and smaller than the page, where the cell that scrolls is
// not the page's last.
const Kind kKinds[] = {
    {"xterm-256color", 25, 80},
    {"xterm", 25, 80},
    {"linux", 25, 80},
    {"ansi", 25, 80},
    {"screen", 25, 80},
    {"vt100", 25, 80},
    {"xterm-256color", 30, 100},
    {"screen", 31, 90},
    {"linux", 12, 50},
    {"sun", 25, 80},
    {"sun", 24, 90},
    {"ansi", 30, 80},
    {"cons25", 25, 80},
};

TEST(DisplayDiffTest, EveryUpdateLeavesThePageOnTheTerminal) {
    for (const Kind& kind : kKinds) {
        TerminalCodes codes = load(kind.term);
        for (uint32_t seed = 1; seed <= 60; ++seed) {
            PageMaker maker(seed);
            Display display(codes, true);
            display.setSize(kind.rows, kind.cols);
            Terminal terminal(kind.rows, kind.cols, codes);
            PageImage page = maker.first();
            int rows = kind.rows < kPageRows ? kind.rows : kPageRows;
            int cols = kind.cols < kPageColumns ? kind.cols : kPageColumns;
            for (int step = 0; step < 8; ++step) {
                terminal.feed(display.update(page));
                std::string difference =
                    differenceFrom(terminal, page, codes, kind.rows, kind.cols);
                ASSERT_EQ(difference, "") << kind.term << " " << kind.rows << "x" << kind.cols
                                          << ", seed " << seed << ", step " << step;
                ASSERT_EQ(terminal.problem(), "") << kind.term << ", seed " << seed;
                if (page.cursor != CursorShape::Hidden && page.cursorRow < rows &&
                    page.cursorCol < cols) {
                    ASSERT_EQ(terminal.cursor().row, page.cursorRow) << kind.term << " " << seed;
                    ASSERT_EQ(terminal.cursor().col, page.cursorCol) << kind.term << " " << seed;
                }
                page = maker.next(page);
            }
        }
    }
}

// Without UTF-8 the glyphs are the terminal's ASCII and line-drawing
// stand-ins, switched in and out between cells: each update must leave the
// terminal as a fresh drawing of the same page does.
TEST(DisplayDiffTest, WithoutUtf8AnUpdateShowsWhatAFreshDrawingShows) {
    for (const char* term : {"vt100", "linux", "xterm"}) {
        TerminalCodes codes = load(term);
        for (uint32_t seed = 1; seed <= 30; ++seed) {
            PageMaker maker(seed);
            Display display(codes, false);
            Terminal terminal(kPageRows, kPageColumns, codes);
            PageImage page = maker.first();
            for (int step = 0; step < 8; ++step) {
                terminal.feed(display.update(page));
                Display fresh(codes, false);
                Terminal reference(kPageRows, kPageColumns, codes);
                reference.feed(fresh.update(page));
                ASSERT_EQ(terminal.problem(), "") << term << ", seed " << seed;
                for (int cell = 0; cell < kCells; ++cell) {
                    VTermScreenCell a = terminal.cell(cell / kPageColumns, cell % kPageColumns);
                    VTermScreenCell b = reference.cell(cell / kPageColumns, cell % kPageColumns);
                    ASSERT_EQ(describe(a), describe(b))
                        << term << ", seed " << seed << ", step " << step << ", row "
                        << cell / kPageColumns << ", column " << cell % kPageColumns;
                }
                page = maker.next(page);
            }
        }
    }
}

void put(PageImage& page, int row, int col, const std::string& text, uint8_t attr) {
    for (size_t i = 0; i < text.size(); ++i) {
        page.cells[row * kPageColumns + col + static_cast<int>(i)] =
            static_cast<uint16_t>(static_cast<uint8_t>(text[i]) | attr << 8);
    }
}

// Crafted changes where the shortest update is known: what it must use or
// avoid, and that the terminal shows the page after it.
TEST(DisplayDiffTest, ChoosesTheShortestSafeWay) {
    const std::string filler(70, 'x');
    const struct {
        const char* what;
        const char* term;
        uint8_t blank;  // the attribute of the page's blanks
        std::string before;
        int row, col;
        std::string after;
        const char* uses;    // a sequence the update must hold, or ""
        const char* avoids;  // one it must not hold, or ""
        size_t atMost;       // bytes
    } cases[] = {
        {"a blank tail in a background colour, with bce", "xterm-256color", 0x17, filler, 3, 5,
         "ab", "\x1b[K", "", 12},
        {"the same without bce", "screen", 0x17, filler, 3, 5, "ab", "", "\x1b[K", 90},
        {"a blank tail in the default colours, without bce", "vt100", 0x07, filler, 3, 5, "ab",
         "\x1b[K", "", 20},
        {"blanks inside a line", "xterm-256color", 0x07, filler, 3, 0,
         std::string(30, 'y') + std::string(30, ' ') + "z", "\x1b[30X", "", 75},
        {"blanks inside a line, without ech", "vt100", 0x07, filler, 3, 0,
         std::string(30, 'y') + std::string(30, ' ') + "z", "", "X", 80},
        {"every other cell changed: one stretch", "xterm-256color", 0x07, filler, 3, 0,
         "axbxcxdxexfxgxh", "", "\x1b[C", 25},
        {"two changes far apart: a move between", "xterm-256color", 0x07, filler, 3, 0,
         "a" + std::string(40, 'x') + "b", "\x1b[40C", "", 20},
        {"the last cell, at the scrolling corner", "ansi", 0x07, "abc", 24, 77, "d", "", "", 20},
    };
    for (const auto& c : cases) {
        TerminalCodes codes = load(c.term);
        Display display(codes, true);
        Terminal terminal(25, 80, codes);
        PageImage page;
        page.cells.fill(static_cast<uint16_t>(' ' | c.blank << 8));
        put(page, c.row, c.col, c.before, c.blank);
        terminal.feed(display.update(page));
        for (int col = c.col; col < kPageColumns; ++col) {
            page.cells[c.row * kPageColumns + col] = static_cast<uint16_t>(' ' | c.blank << 8);
        }
        put(page, c.row, c.col, c.after, c.blank);
        std::string out = display.update(page);
        terminal.feed(out);
        EXPECT_EQ(differenceFrom(terminal, page, codes, 25, 80), "") << c.what;
        EXPECT_EQ(terminal.problem(), "") << c.what;
        if (*c.uses != '\0') {
            EXPECT_NE(out.find(c.uses), std::string::npos) << c.what;
        }
        if (*c.avoids != '\0') {
            EXPECT_EQ(out.find(c.avoids), std::string::npos) << c.what;
        }
        EXPECT_LE(out.size(), c.atMost) << c.what;
    }
}

}  // namespace
}  // namespace pc::term
