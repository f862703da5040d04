// The Windows programs on wine's console, shown on a terminal, beyond the
// scenarios every home runs (windows_scenarios_test.cpp): consoles of other
// sizes, each extended key, the messages of Windows' own names, redirected
// input and output, and Ctrl-C.
// The console driver's report says what the console itself holds after the
// program: its input mode and the user's buffer.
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

TEST_F(WindowsPager, ARunThatDrawsNothingShowsOnlyItsMessage) {
    const struct {
        std::vector<std::string> args;
        const char* message;
        int status;
    } cases[] = {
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
        EXPECT_TRUE(showsOnlyItsMessage(w, c.message));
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
