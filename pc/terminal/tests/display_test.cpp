// The bytes the display sends, read back through a terminal emulator.
#include "pc/terminal/display.h"

#include <gtest/gtest.h>
#include <vterm.h>

#include <string>

#include "pc/shared/cp437.h"

namespace pc::term {
namespace {

// A terminal of rows x cols that the display's bytes are fed to.
class Emulator {
public:
    Emulator(int rows, int cols) : vt(vterm_new(rows, cols)) {
        // UTF-8 has to be on before any bytes are fed, or a glyph of two or three bytes would not
        // arrive as one character in one cell.
        vterm_set_utf8(vt, 1);
        // The screen belongs to vt and goes with it in vterm_free, so the destructor has only vt
        // to release.
        screen = vterm_obtain_screen(vt);
        vterm_screen_reset(screen, 1);
    }
    ~Emulator() { vterm_free(vt); }
    void feed(const std::string& bytes) { vterm_input_write(vt, bytes.data(), bytes.size()); }
    // Row and column count from 0. For a cell that was erased or never written, libvterm gives 0
    // in chars[0], not a space.
    VTermScreenCell cell(int row, int col) const {
        VTermScreenCell c;
        vterm_screen_get_cell(screen, VTermPos{row, col}, &c);
        return c;
    }
    VTermPos cursor() const {
        VTermPos pos;
        vterm_state_get_cursorpos(vterm_obtain_state(vt), &pos);
        return pos;
    }

private:
    VTerm* vt;
    VTermScreen* screen;
};

class DisplayTest : public ::testing::Test {
protected:
    static TerminalCodes load(const char* name) {
        TerminalCodes codes;
        std::string why;
        // EXPECT and not ASSERT, because ASSERT returns without a value and so cannot be used in a
        // function that returns one. After a failed load the test goes on with whatever codes
        // holds.
        EXPECT_TRUE(TerminalCodes::load(name, &codes, &why)) << why;
        return codes;
    }
    // Every character with a colour of its own.
    static PageImage everyByte() {
        PageImage page;
        for (int i = 0; i < kPageColumns * kPageRows; ++i) {
            // The low byte is the character, the high byte the attribute. Over 2000 cells i / 256
            // runs from 0 to 7, so run n of 256 characters has background n and foreground 15 - n:
            // cell 256 is 1E00h, character 0 in colour 14 on 1. The two colours never coincide,
            // and bit 7, blink, stays clear.
            page.cells[i] =
                static_cast<uint16_t>((i % 256) | ((i / 256 % 8) * 16 + 15 - i / 256 % 16) << 8);
        }
        page.cursor = CursorShape::Hidden;
        return page;
    }
};

// The palette index, or -1 for a default or RGB colour. CellStyle likewise uses a negative number
// for the default colour, so the two compare directly.
int indexed(const VTermColor& colour) {
    return VTERM_COLOR_IS_INDEXED(&colour) ? colour.indexed.idx : -1;
}

TEST_F(DisplayTest, ShowsEveryGlyphInItsColours) {
    TerminalCodes codes = load("xterm-256color");
    Display display(codes, true);
    Emulator terminal(25, 80);
    PageImage page = everyByte();
    terminal.feed(display.update(page));
    for (int row = 0; row < kPageRows; ++row) {
        for (int col = 0; col < kPageColumns; ++col) {
            uint16_t cell = page.cells[row * kPageColumns + col];
            VTermScreenCell shown = terminal.cell(row, col);
            CellStyle style = styleFor(static_cast<uint8_t>(cell >> 8), ColourDepth::Sixteen);
            // ASSERT ends the test at the first wrong cell instead of reporting up to 2000 of
            // them. An erased cell's 0 is not accepted for a space here, so a single blank between
            // glyphs has to be sent as a character.
            ASSERT_EQ(shown.chars[0], cp437ToUnicode(static_cast<uint8_t>(cell)))
                << row << "," << col;
            ASSERT_EQ(indexed(shown.fg), style.foreground) << row << "," << col;
            ASSERT_EQ(indexed(shown.bg), style.background) << row << "," << col;
            ASSERT_EQ(shown.attrs.blink != 0, style.blink) << row << "," << col;
        }
    }
}

TEST_F(DisplayTest, AMonochromeTerminalShowsTheAdaptersPictures) {
    TerminalCodes codes = load("vt100");
    ASSERT_EQ(codes.depth, ColourDepth::None);
    Display display(codes, true);
    PageImage page;
    page.cells.fill(0x0720);
    // Without colours the attribute selects a mode: 0Fh is bold, 01h underline, 70h reverse, and
    // bit 7 on top of 07h blink. 00h shows nothing, so 0046h must come out as a blank although its
    // character is F.
    const struct {
        uint16_t cell;
        bool bold, underline, reverse, blink;
        char32_t shows;
    } cases[] = {
        {0x0741, false, false, false, false, U'A'}, {0x0F42, true, false, false, false, U'B'},
        {0x0143, false, true, false, false, U'C'},  {0x7044, false, false, true, false, U'D'},
        {0x8745, false, false, false, true, U'E'},  {0x0046, false, false, false, false, U' '},
    };
    // The samples go in columns 0, 2, 4 and so on, with a normal blank between them, so the
    // display has to leave each mode before it enters the next.
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) page.cells[i * 2] = cases[i].cell;
    Emulator terminal(25, 80);
    terminal.feed(display.update(page));
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        VTermScreenCell shown = terminal.cell(0, static_cast<int>(i * 2));
        // A blank may be sent as a space or left as an erased cell, which reads as 0; both count
        // as blank.
        EXPECT_EQ(shown.chars[0] == 0 ? U' ' : shown.chars[0], cases[i].shows) << i;
        EXPECT_EQ(shown.attrs.bold != 0, cases[i].bold) << i;
        EXPECT_EQ(shown.attrs.underline != 0, cases[i].underline) << i;
        EXPECT_EQ(shown.attrs.reverse != 0, cases[i].reverse) << i;
        EXPECT_EQ(shown.attrs.blink != 0, cases[i].blink) << i;
    }
}

TEST_F(DisplayTest, SendsOnlyWhatChanged) {
    TerminalCodes codes = load("xterm-256color");
    Display display(codes, true);
    Emulator terminal(25, 80);
    PageImage page = everyByte();
    terminal.feed(display.update(page));
    EXPECT_EQ(display.update(page), "") << "nothing changed, nothing sent";
    // Cell 593 held 2D51h, a Q in colour 13 on 2, so character and attribute both change.
    page.cells[7 * kPageColumns + 33] = 0x1E41;
    std::string change = display.update(page);
    EXPECT_NE(change.find(codes.moveTo(7, 33)), std::string::npos);
    EXPECT_LT(change.size(), 40u) << "one cell, not the page";
    terminal.feed(change);
    EXPECT_EQ(terminal.cell(7, 33).chars[0], U'A');
    // PC colours and terminal colours have the red and blue bits swapped: PC 14 is bright plus 6
    // (red and green), which the terminal numbers 8 + 3 = 11.
    EXPECT_EQ(indexed(terminal.cell(7, 33).fg), 11);
    // The neighbour was not sent again, so it must still show what the first update drew.
    EXPECT_EQ(terminal.cell(7, 34).chars[0],
              cp437ToUnicode(static_cast<uint8_t>(page.cells[7 * 80 + 34])));
}

TEST_F(DisplayTest, RepaintsEverythingAfterInvalidate) {
    TerminalCodes codes = load("xterm-256color");
    Display display(codes, true);
    PageImage page = everyByte();
    // These bytes are thrown away, but the display now takes the page as shown. Without invalidate
    // the next update would be empty and the new terminal would stay blank.
    display.update(page);
    display.invalidate();
    Emulator terminal(25, 80);
    terminal.feed(display.update(page));
    EXPECT_EQ(terminal.cell(24, 78).chars[0],
              cp437ToUnicode(static_cast<uint8_t>(page.cells[24 * 80 + 78])));
}

TEST_F(DisplayTest, PlacesAndShapesTheCursor) {
    TerminalCodes codes = load("xterm-256color");
    Display display(codes, true);
    PageImage page;
    page.cells.fill(0x0720);
    page.cursor = CursorShape::Underline;
    page.cursorRow = 12;
    page.cursorCol = 40;
    Emulator terminal(25, 80);
    std::string out = display.update(page);
    terminal.feed(out);
    // Drawing cells moves the terminal's cursor, so the display has to put it at the page's
    // position after the last cell is sent.
    EXPECT_EQ(terminal.cursor().row, 12);
    EXPECT_EQ(terminal.cursor().col, 40);
    EXPECT_NE(out.find(codes.cursorShape(4)), std::string::npos);
    page.cursor = CursorShape::Block;
    // Each update also records what it sent, so these calls build on one another: the cells stay
    // the same and just the cursor differs from the call before.
    EXPECT_NE(display.update(page).find(codes.cursorShape(2)), std::string::npos);
    page.cursor = CursorShape::Hidden;
    EXPECT_NE(display.update(page).find(codes.hideCursor), std::string::npos);
    EXPECT_EQ(display.update(page), "");
}

TEST_F(DisplayTest, ASmallerTerminalGetsWhatFits) {
    TerminalCodes codes = load("xterm-256color");
    Display display(codes, true);
    display.setSize(10, 30);
    Emulator terminal(10, 30);
    PageImage page = everyByte();
    page.cursor = CursorShape::Underline;
    page.cursorRow = 20;  // below the terminal: not shown
    std::string out = display.update(page);
    terminal.feed(out);
    for (int row = 0; row < 10; ++row) {
        // Column 29 is the terminal's last. Rows still advance by the page's 80 cells, so row 1
        // ends with cell 109, not cell 59; a line sent too long would wrap and spoil these cells.
        EXPECT_EQ(terminal.cell(row, 29).chars[0],
                  cp437ToUnicode(static_cast<uint8_t>(page.cells[row * 80 + 29])));
    }
    // Positions count from 0, so row 10 is the first one below a terminal of ten rows.
    EXPECT_EQ(out.find(codes.moveTo(10, 0)), std::string::npos);
    EXPECT_NE(out.find(codes.hideCursor), std::string::npos);
}

TEST_F(DisplayTest, WithoutUtf8OnlyAsciiAndLineDrawingAreSent) {
    TerminalCodes codes = load("vt100");
    Display display(codes, false);
    std::string out = display.update(everyByte());
    // The byte is unsigned on purpose: as a signed char, 80h and above would be negative and pass
    // the comparison.
    for (unsigned char byte : out) EXPECT_LT(byte, 0x80);
    Emulator terminal(25, 80);
    terminal.feed(out);
    // C4h and CDh, single and double horizontal lines, both drawn as the
    // terminal's horizontal line; B0h as its shade.
    EXPECT_EQ(terminal.cell(0xC4 / 80, 0xC4 % 80).chars[0], U'\u2500');
    // In the first 256 cells the index equals the character, so CDh, 205, is at row 2, column 45.
    EXPECT_EQ(terminal.cell(0xCD / 80, 0xCD % 80).chars[0], U'\u2500');
    EXPECT_EQ(terminal.cell(0xB0 / 80, 0xB0 % 80).chars[0], U'\u2592');
    // 82h is an e with an acute accent, which is sent as the plain letter.
    EXPECT_EQ(terminal.cell(0x82 / 80, 0x82 % 80).chars[0], U'e');
    EXPECT_EQ(terminal.cell(0x41 / 80, 0x41 % 80).chars[0], U'A');
}

TEST(TerminalCodes, PaddingIsNeverSentAsText) {
    // Terminfo writes a delay as $<number>, with an optional * or / after the number. It is cut
    // wherever it stands, and the % parameters around it are kept. A lone $ or a $< that is never
    // closed is ordinary text and stays.
    const struct {
        const char* capability;
        const char* sent;
    } cases[] = {
        {"\x1b[%i%p1%d;%p2%dH$<5>", "\x1b[%i%p1%d;%p2%dH"},
        {"\x1b[H\x1b[J$<50/>", "\x1b[H\x1b[J"},
        {"$<2*>\x1b[m", "\x1b[m"},
        {"a$b", "a$b"},
        {"cost $<", "cost $<"},
    };
    for (const auto& c : cases) EXPECT_EQ(withoutPadding(c.capability), c.sent) << c.capability;
}

TEST(TerminalCodes, RefusesTerminalsThatCannotShowThePage) {
    TerminalCodes codes;
    std::string why;
    EXPECT_FALSE(TerminalCodes::load("dumb", &codes, &why));
    EXPECT_EQ(why, "terminal type 'dumb' cannot address the cursor");
    EXPECT_FALSE(TerminalCodes::load("no-such-terminal-type", &codes, &why));
    EXPECT_EQ(why, "unknown terminal type 'no-such-terminal-type'");
    // A null name, as getenv gives when TERM is unset, has to be refused and not read.
    EXPECT_FALSE(TerminalCodes::load(nullptr, &codes, &why));
    ASSERT_TRUE(TerminalCodes::load("xterm", &codes, &why)) << why;
    EXPECT_EQ(codes.depth, ColourDepth::Eight);
    ASSERT_TRUE(TerminalCodes::load("xterm-256color", &codes, &why)) << why;
    // The entry offers 256 colours, but the page needs no more than the PC's 16.
    EXPECT_EQ(codes.depth, ColourDepth::Sixteen);
}

}  // namespace
}  // namespace pc::term
