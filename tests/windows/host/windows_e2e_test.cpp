// The Windows programs on wine's console, shown on a terminal: the same
// pages, scrolls and lines as the terminal's end-to-end tests expect, keys
// typed at the terminal, mouse events written into the console's input.
//
// What wine's console on a terminal cannot show, these tests cannot see:
// it draws no cursor shapes, and draws attribute 07h in the terminal's
// default colours. The console driver's report says what the console
// itself holds after the program: its input mode and the user's buffer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/e2e_support.h"
#include "tests/windows/host/wine_session.h"

namespace e2e {
namespace {

// STATUS_CONTROL_C_EXIT, as wine gives its low byte to the shell.
constexpr int kControlCStatus = 0xC000013A & 0xFF;

class WindowsPager : public ::testing::Test {
protected:
    std::unique_ptr<WineSession> start(const std::string& text, const WineOptions& options = {}) {
        file = std::make_unique<TempFile>(text);
        return std::make_unique<WineSession>("filepager", std::vector<std::string>{file->path()},
                                             options);
    }
    std::unique_ptr<TempFile> file;
};

TEST_F(WindowsPager, ShowsPagesAfterKeysAndGivesTheConsoleBack) {
    auto w = start(expectedFile("twenty"));
    PtySession& s = w->screen();
    ASSERT_TRUE(s.waitForText(5, "Line 1 of the sample")) << s.row(5);
    s.settle();
    EXPECT_TRUE(shows(s, expectedPicture("pager-first")));
    EXPECT_FALSE(s.cursorVisible()) << "the pager hides the hardware cursor";
    EXPECT_EQ(s.row(12), " Line 8 of the sample") << "the page's own buffer is on show";

    s.send(" ");
    ASSERT_TRUE(s.waitForText(5, "Line 16 ")) << s.row(5);
    s.settle();
    EXPECT_TRUE(shows(s, expectedPicture("pager-second"))) << "the rest of the window is blanked";

    s.send("x");
    EXPECT_EQ(w->waitExit(), 0);
    EXPECT_TRUE(consoleGivenBack(*w));
    EXPECT_TRUE(w->userBufferShown()) << "row 12 shows '" << s.row(12) << "'";
    EXPECT_EQ(s.row(5), "");
}

TEST_F(WindowsPager, AConsoleOfAnotherSizeShowsThePageAtItsTopLeft) {
    // On 20 rows, row 19 (the window's last) is the last that fits.
    const struct { int rows, cols; } sizes[] = {{30, 100}, {24, 80}, {20, 80}};
    for (const auto& size : sizes) {
        WineOptions options;
        options.rows = size.rows;
        options.cols = size.cols;
        auto w = start(numberedLines(20), options);
        PtySession& s = w->screen();
        std::string name = std::to_string(size.cols) + " x " + std::to_string(size.rows);
        ASSERT_TRUE(s.waitForText(5, "Line 1 of the sample")) << name << ": " << s.row(5);
        s.settle();
        EXPECT_EQ(s.row(5), " Line 1 of the sample") << name;
        EXPECT_EQ(s.row(19), " Line 15 of the sample") << name;
        s.send(" ");
        ASSERT_TRUE(s.waitForText(5, "Line 16 ")) << name << ": " << s.row(5);
        s.send(" ");
        EXPECT_EQ(w->waitExit(), 0) << name;
        EXPECT_TRUE(consoleGivenBack(*w)) << name;
    }
}

TEST_F(WindowsPager, EachExtendedKeyTurnsOnePage) {
    auto w = start(numberedLines(80));
    PtySession& s = w->screen();
    ASSERT_TRUE(s.waitForText(5, "Line 1 "));
    // A lone Esc is left out: wine's console holds it until the next byte
    // comes, to see whether a sequence starts.
    const struct {
        const char* key;
        const char* name;
    } keys[] = {
        {"\x1b[B", "Down"}, {"\x1bOP", "F1"},    {"\x1b[6~", "PgDn"},
        {"\r", "Enter"},    {"\x1b[23~", "F11"},
    };
    int first = 16;
    for (const auto& k : keys) {
        s.send(k.key);
        std::string expected = " Line " + std::to_string(first) + " of the sample";
        ASSERT_TRUE(s.waitForText(5, expected)) << k.name << ": row 5 shows '" << s.row(5) << "'";
        s.settle(200);
        EXPECT_EQ(s.row(5), expected) << k.name << " turned more than one page";
        first += 15;
    }
    s.send("\x1b[24~");  // F12 after the last page
    EXPECT_EQ(w->waitExit(), 0);
    EXPECT_TRUE(consoleGivenBack(*w));
}

TEST_F(WindowsPager, LeftPressTurnsThePageRightAndMiddleDoNot) {
    auto w = start(numberedLines(20));
    PtySession& s = w->screen();
    ASSERT_TRUE(s.waitForText(5, "Line 1 "));
    w->click(1, 10, 10);  // right
    w->click(2, 10, 10);  // middle
    w->move(40, 12);
    s.settle(500);
    EXPECT_EQ(s.row(5), " Line 1 of the sample");
    w->press(0, 30, 12);
    ASSERT_TRUE(s.waitForText(5, "Line 16 ")) << s.row(5);
    w->release(0, 30, 12);
    w->click(0, 30, 12);
    EXPECT_EQ(w->waitExit(), 0);
    EXPECT_TRUE(consoleGivenBack(*w));
    // While it ran: the mouse reported, the console's own selection off.
    unsigned long mode = std::stoul(w->report()["running-mode"], nullptr, 16);
    EXPECT_EQ(mode & 0x0010, 0x0010u) << "ENABLE_MOUSE_INPUT";
    EXPECT_EQ(mode & 0x0040, 0u) << "ENABLE_QUICK_EDIT_MODE";
    EXPECT_EQ(mode & 0x0080, 0x0080u) << "ENABLE_EXTENDED_FLAGS";
    EXPECT_EQ(mode & 0x0001, 0x0001u) << "ENABLE_PROCESSED_INPUT: Ctrl-C ends it";
}

TEST_F(WindowsPager, ShowsTheGlyphsOfControlAndBoxCharacters) {
    auto w = start(expectedFile("glyphs"));
    PtySession& s = w->screen();
    ASSERT_TRUE(s.waitForText(6, "\u2591"));
    s.settle();
    EXPECT_TRUE(shows(s, expectedPicture("glyphs")));
    s.send("q");
    EXPECT_EQ(w->waitExit(), 0);
}

TEST_F(WindowsPager, ARunThatDrawsNothingShowsOnlyItsMessage) {
    const struct {
        std::vector<std::string> args;
        const char* message;
        int status;
    } cases[] = {
        {{}, "usage: filepager FILE", 2},
        {{"/nonexistent/file"},
         "filepager: cannot open /nonexistent/file: No such file or directory",
         1},
        {{"a", "b"}, "usage: filepager FILE", 2},
        // Windows itself says only that access is denied.
        {{"/tmp"}, "filepager: cannot open /tmp: Is a directory", 1},
        // The name is quoted as on Linux; Windows refuses control characters
        // in a name outright.
        {{"no\x1b[31mred"}, "filepager: cannot open no\\033[31mred: Invalid argument", 1},
        // Letters of no ANSI code page, which a narrow command line loses.
        {{"/nonexistent/αβγ ü"},
         "filepager: cannot open /nonexistent/αβγ ü: No such file or directory",
         1},
    };
    for (const auto& c : cases) {
        WineSession w("filepager", c.args);
        EXPECT_EQ(w.waitExit(), c.status) << c.message;
        PtySession& s = w.screen();
        EXPECT_EQ(s.row(0), c.message);
        for (int row = 1; row < 24; ++row) {
            if (row == WineSession::kMarkRow) continue;
            EXPECT_EQ(s.row(row), "") << c.message << ", row " << row;
        }
        EXPECT_TRUE(w.userBufferShown()) << "the user's buffer stayed on show";
        EXPECT_EQ(w.report()["input-mode"], "same");
    }
}

TEST_F(WindowsPager, OpensAFileWhoseNameIsOutsideTheAnsiCodePage) {
    file = std::make_unique<TempFile>(numberedLines(3), " αβγ ü.txt");
    WineSession w("filepager", {file->path()});
    PtySession& s = w.screen();
    ASSERT_TRUE(s.waitForText(5, "Line 1 of the sample")) << s.row(0);
    s.settle();
    s.send("x");
    EXPECT_EQ(w.waitExit(), 0);
}

TEST_F(WindowsPager, KeysComeFromARedirectedStandardInputThenFromTheConsole) {
    TempFile keys(" ");
    WineOptions options;
    options.stdinFile = keys.path();
    auto w = start(numberedLines(40), options);
    PtySession& s = w->screen();
    // The one redirected key turns to page 2; then the console's keys count.
    ASSERT_TRUE(s.waitForText(5, "Line 16 ")) << s.row(5);
    s.settle();
    s.send(" ");
    ASSERT_TRUE(s.waitForText(5, "Line 31 ")) << s.row(5);
    s.send(" ");
    EXPECT_EQ(w->waitExit(), 0);
    EXPECT_TRUE(consoleGivenBack(*w));
}

TEST_F(WindowsPager, CtrlCEndsItAndGivesTheConsoleBack) {
    auto w = start(numberedLines(40));
    PtySession& s = w->screen();
    ASSERT_TRUE(s.waitForText(5, "Line 1 "));
    s.settle();
    s.send("\x03");
    EXPECT_EQ(w->waitExit(), kControlCStatus);
    EXPECT_TRUE(consoleGivenBack(*w));
    EXPECT_TRUE(w->userBufferShown()) << "row 12 shows '" << s.row(12) << "'";
}

TEST(WindowsScreenDemo, ShowsEachStepAfterEachKey) {
    WineSession w("screendemo", {});
    PtySession& s = w.screen();
    ASSERT_TRUE(s.waitForText(9, "line 5"));
    s.settle();
    EXPECT_TRUE(shows(s, expectedPicture("screendemo-drawn")));
    // White on green on the block (columns 1-15, rows 5-9); the rest of
    // each line in 07h, which wine draws in the terminal's own colours.
    for (int row = 5; row <= 9; ++row) {
        for (int col : {1, 8, 15}) {
            EXPECT_EQ(s.cell(row, col).foreground, 15) << row << "," << col;
            EXPECT_EQ(s.cell(row, col).background, 2) << row << "," << col;
        }
        EXPECT_EQ(s.cell(row, 16).background, -1) << row;
    }
    EXPECT_TRUE(s.cursorVisible());
    EXPECT_EQ(s.cursorRow(), 0);
    EXPECT_EQ(s.cursorCol(), 0);

    s.send("\x1b[A");  // an extended key counts as one
    ASSERT_TRUE(s.waitForText(4, "is a test"));
    s.settle();
    EXPECT_TRUE(shows(s, expectedPicture("screendemo-first-scroll")));
    EXPECT_EQ(s.cell(4, 5).background, 2) << "the moved cells keep their colours";

    s.send("k");
    ASSERT_TRUE(s.waitUntil([&] { return s.row(4).empty(); }));
    s.settle();
    EXPECT_TRUE(shows(s, expectedPicture("screendemo-second-scroll")));

    s.send("k");
    ASSERT_TRUE(s.waitForText(9, "the line last."));
    s.settle();
    EXPECT_TRUE(shows(s, expectedPicture("screendemo-third-scroll")));
    EXPECT_EQ(s.row(24), "") << "row 24 is never touched";

    s.send("k");
    EXPECT_EQ(w.waitExit(), 0);
    EXPECT_TRUE(consoleGivenBack(w));
    EXPECT_TRUE(w.userBufferShown()) << "row 12 shows '" << s.row(12) << "'";
}

TEST(WindowsMouseDemo, PrintsEachEventAtTheLeftEdge) {
    WineSession w("mousedemo", {});
    PtySession& s = w.screen();
    s.settle(500);
    w.click(0, 10, 5);
    ASSERT_TRUE(s.waitForText(0, "pressed :  x = 80, y = 40")) << s.row(0);
    w.click(1, 3, 20);  // right: one line on its release
    ASSERT_TRUE(s.waitForText(1, "released :  x = 24, y = 160")) << s.row(1);
    w.click(2, 70, 2);  // middle, then the pointer is confined to 5-20 x 5-10
    ASSERT_TRUE(s.waitForText(2, "middle :  x = 560, y = 16")) << s.row(2);
    w.click(0, 70, 20);
    ASSERT_TRUE(s.waitForText(3, "pressed :  x = 160, y = 80")) << s.row(3);
    w.click(1, 79, 24);  // right frees the pointer again
    ASSERT_TRUE(s.waitForText(4, "released :  x = 160, y = 80")) << s.row(4);
    w.click(0, 79, 24);
    ASSERT_TRUE(s.waitForText(5, "pressed :  x = 632, y = 192")) << s.row(5);
    s.send("q");
    EXPECT_EQ(w.waitExit(), 0);
    EXPECT_EQ(s.row(6), "");
    EXPECT_EQ(w.report()["input-mode"], "same");
}

TEST(WindowsMouseDemo, RedirectedOutputGetsTheLinesWithDosLineEnds) {
    TempFile out;
    WineOptions options;
    options.stdoutFile = out.path();
    WineSession w("mousedemo", {}, options);
    PtySession& s = w.screen();
    s.settle(500);
    w.click(0, 1, 2);
    s.pump(300);
    w.click(2, 3, 4);
    s.pump(300);
    s.send("\x1b[15~");  // F5: both bytes are taken
    EXPECT_EQ(w.waitExit(), 0);
    EXPECT_EQ(out.contents(), "pressed :  x = 8, y = 16\r\nmiddle :  x = 24, y = 32\r\n");
    EXPECT_EQ(w.report()["input-mode"], "same");
}

}  // namespace
}  // namespace e2e
