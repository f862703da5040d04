// A page turn changes text in runs with a few unchanged cells between; the
// display writes those cells again rather than move the cursor over them when
// that is shorter, and the terminal must end up showing the page all the same.
#include <gtest/gtest.h>
#include <vterm.h>

#include <string>

#include "pc/shared/cp437.h"
#include "pc/terminal/display.h"

namespace pc::term {
namespace {

class Terminal {
public:
    Terminal() : vt(vterm_new(kPageRows, kPageColumns)) {
        vterm_set_utf8(vt, 1);
        screen = vterm_obtain_screen(vt);
        vterm_screen_reset(screen, 1);
    }
    ~Terminal() { vterm_free(vt); }
    void feed(const std::string& bytes) { vterm_input_write(vt, bytes.data(), bytes.size()); }
    // The first cell that does not show the page's glyph in its colours, or "".
    std::string differenceFrom(const PageImage& page) const {
        for (int row = 0; row < kPageRows; ++row) {
            for (int col = 0; col < kPageColumns; ++col) {
                uint16_t cell = page.cells[row * kPageColumns + col];
                VTermScreenCell shown;
                vterm_screen_get_cell(screen, VTermPos{row, col}, &shown);
                CellStyle style = styleFor(static_cast<uint8_t>(cell >> 8), ColourDepth::Sixteen);
                int fg = VTERM_COLOR_IS_INDEXED(&shown.fg) ? shown.fg.indexed.idx : -1;
                int bg = VTERM_COLOR_IS_INDEXED(&shown.bg) ? shown.bg.indexed.idx : -1;
                // An erased cell holds no character and shows as a space.
                char32_t glyph = shown.chars[0] == 0 ? U' ' : shown.chars[0];
                if (glyph != cp437ToUnicode(static_cast<uint8_t>(cell)) || fg != style.foreground ||
                    bg != style.background)
                    return "row " + std::to_string(row) + ", column " + std::to_string(col);
            }
        }
        return "";
    }

private:
    VTerm* vt;
    VTermScreen* screen;
};

TerminalCodes xterm() {
    TerminalCodes codes;
    std::string why;
    EXPECT_TRUE(TerminalCodes::load("xterm-256color", &codes, &why)) << why;
    return codes;
}

void writeRow(PageImage& page, int row, int col, const std::string& text, uint8_t attr) {
    for (size_t i = 0; i < text.size(); ++i)
        page.cells[row * kPageColumns + col + static_cast<int>(i)] =
            static_cast<uint16_t>(static_cast<uint8_t>(text[i]) | attr << 8);
}

TEST(DisplayBridgeTest, UnchangedCellsBetweenChangesAreWrittenWhenShorter) {
    TerminalCodes codes = xterm();
    Display display(codes, true);
    Terminal terminal;
    PageImage page;
    page.cells.fill(0x0720);
    writeRow(page, 5, 1, "the cat sat on the mat", 0x07);
    writeRow(page, 5, 40, "in yellow", 0x1E);  // other colours right of the gap
    terminal.feed(display.update(page));
    // 'c' -> 'b' and 's' -> 'p': one unchanged letter run between them.
    writeRow(page, 5, 1, "the bat pat on the mat", 0x07);
    std::string change = display.update(page);
    terminal.feed(change);
    EXPECT_EQ(terminal.differenceFrom(page), "");
    EXPECT_EQ(change.find(codes.moveTo(5, 9)), std::string::npos) << "a short gap is bridged";
    // A change far along the row is reached by a move, not by 30 cells.
    writeRow(page, 5, 1, "a", 0x07);
    writeRow(page, 5, 44, "Y", 0x1E);
    change = display.update(page);
    terminal.feed(change);
    EXPECT_EQ(terminal.differenceFrom(page), "");
    EXPECT_LT(change.size(), 20u) << "a move, not the cells between";
}

TEST(DisplayBridgeTest, ABridgeOverOtherColoursKeepsThem) {
    TerminalCodes codes = xterm();
    Display display(codes, true);
    Terminal terminal;
    PageImage page;
    page.cells.fill(0x0720);
    writeRow(page, 2, 10, "abcdef", 0x07);
    writeRow(page, 2, 12, "CD", 0x4F);  // white on red between the changes
    terminal.feed(display.update(page));
    writeRow(page, 2, 10, "x", 0x07);
    writeRow(page, 2, 15, "y", 0x07);
    std::string change = display.update(page);
    terminal.feed(change);
    EXPECT_EQ(terminal.differenceFrom(page), "");
    // A later change in the first colour still gets its style back.
    writeRow(page, 2, 16, "z", 0x07);
    terminal.feed(display.update(page));
    EXPECT_EQ(terminal.differenceFrom(page), "");
}

}  // namespace
}  // namespace pc::term
