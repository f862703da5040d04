// Terminals of every kind: 8 colours, none, a non-UTF-8 locale, terminals
// that cannot show the page at all, and no terminal.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "tests/e2e/e2e_support.h"
#include "tests/e2e/piped_run.h"

namespace e2e {
namespace {

// Runs the programs under different terminal types and locales set through PtyOptions, and judges
// them by the emulated screen, the raw output and the exit status. The drawing tests wait for a
// known text, settle so that the rest of the page arrives, look at cells, and only then send the
// keys that end the program. Checks of what is left behind come after waitExit(), since the
// program restores the terminal on its way out. The helper builds a line of PC line-drawing
// characters and two accented letters.
std::string boxLine() {
    std::string boxes;
    for (int b = 0xB0; b <= 0xDF; ++b) boxes += static_cast<char>(b);
    return boxes + "\x82\xe1\n";
}

TEST(Terminals, EightColoursShowBrightAsBold) {
    PtyOptions options;
    options.term = "xterm";
    PtySession s({programPath("screendemo")}, options);
    ASSERT_TRUE(s.waitForText(9, "line 5"));
    s.settle();
    // Column 1 lies in the green block and column 20 outside it. Bright white is colour 15, which
    // is 7 plus the brightness bit 8, so with 8 colours it must show as 7 and bold.
    ScreenCell block = s.cell(5, 1);
    EXPECT_EQ(block.foreground, 7);
    EXPECT_TRUE(block.bold);
    EXPECT_EQ(block.background, 2);
    EXPECT_FALSE(s.cell(5, 20).bold);
    // Three keys make the three scrolls and the fourth ends the program. They can go at once
    // because no step between them is checked.
    for (int i = 0; i < 4; ++i) s.send("k");
    EXPECT_EQ(describeStatus(s.waitExit()), exitedWith(0));
    EXPECT_TRUE(terminalRestored(s));
}

TEST(Terminals, NoColoursIsAMonochromePc) {
    PtyOptions options;
    options.term = "vt100";
    PtySession s({programPath("screendemo")}, options);
    ASSERT_TRUE(s.waitForText(9, "line 5"));
    s.settle();
    // White on green has no picture on a monochrome adapter but bright
    // normal; no colour is ever set.
    EXPECT_TRUE(s.cell(5, 1).bold);
    EXPECT_FALSE(s.cell(5, 20).bold);
    EXPECT_FALSE(s.cell(5, 20).underline);
    for (int row = 0; row < 25; ++row) {
        for (int col = 0; col < 80; ++col) {
            // ASSERT stops at the first wrong cell, where EXPECT could report up to 2000 of them.
            ASSERT_EQ(s.cell(row, col).foreground, -1) << row << "," << col;
            ASSERT_EQ(s.cell(row, col).background, -1) << row << "," << col;
        }
    }
    EXPECT_EQ(s.cursorRow(), 0);
    for (int i = 0; i < 4; ++i) s.send("k");
    EXPECT_EQ(describeStatus(s.waitExit()), exitedWith(0));
    EXPECT_TRUE(terminalRestored(s));
}

TEST(Terminals, ANonUtf8LocaleGetsLineDrawingAndAscii) {
    TempFile text(boxLine());
    PtyOptions options;
    options.locale = "C";
    PtySession s({programPath("filepager"), text.path()}, options);
    // The bar comes from byte B3h of the file. Only ASCII is sent, so seeing it here means the
    // terminal was switched to its line-drawing set.
    ASSERT_TRUE(s.waitForText(5, "\u2502"));
    s.settle();
    // Double lines drawn single, shades as the terminal's one shade, blocks
    // as its block, accented letters without their accents.
    EXPECT_EQ(s.row(5), " ▒▒▒│┤┤┤┐┐┤│┐┘┘┘┐└┴┬├─┼├├└┌┴┬├─┼┴┴┬┬└└┌┌┼┼┘┌#####eB")
        << "row 5 shows the line-drawing set";
    // The loop variable must be unsigned: as a signed char, C3h would be -61 and pass the
    // comparison.
    for (unsigned char byte : s.output())
        ASSERT_LT(byte, 0x80) << "only ASCII reaches the terminal";
    s.send("q");
    EXPECT_EQ(describeStatus(s.waitExit()), exitedWith(0));
    EXPECT_TRUE(terminalRestored(s));
}

TEST(Terminals, ATerminalThatCannotShowThePageGetsAOneLineMessage) {
    const struct {
        const char* term;
        const char* message;
    } cases[] = {
        {"dumb", "filepager: terminal type 'dumb' cannot address the cursor\r\n"},
        {"no-such-terminal", "filepager: unknown terminal type 'no-such-terminal'\r\n"},
    };
    TempFile text(numberedLines(3));
    for (const auto& c : cases) {
        PtyOptions options;
        options.term = c.term;
        PtySession s({programPath("filepager"), text.path()}, options);
        // No key is sent, so the program has to end by itself.
        EXPECT_EQ(describeStatus(s.waitExit()), exitedWith(1)) << c.term;
        // The whole output is compared, so a single escape sequence before or after the message
        // fails the test. The line ends in \r\n because the pseudo-terminal turns \n into that.
        EXPECT_EQ(s.output(), c.message) << c.term;
        EXPECT_FALSE(s.altScreenEverUsed());
        EXPECT_TRUE(terminalRestored(s)) << c.term;
    }
}

TEST(Terminals, WithoutAnAlternateScreenThePageStaysAndTheShellGoesOnBelowIt) {
    PtyOptions options;
    options.term = "linux";
    PtySession s({programPath("screendemo")}, options);
    ASSERT_TRUE(s.waitForText(9, "line 5"));
    s.settle();
    EXPECT_EQ(s.cell(5, 1).foreground, 7);
    EXPECT_TRUE(s.cell(5, 1).bold) << "the console has 8 colours: bright is bold";
    for (int i = 0; i < 4; ++i) s.send("k");
    EXPECT_EQ(describeStatus(s.waitExit()), exitedWith(0));
    EXPECT_FALSE(s.altScreenEverUsed());
    EXPECT_TRUE(terminalRestored(s));
    // The last page, one row up, and the cursor on a fresh line below it.
    EXPECT_EQ(s.row(8), " this is a test. this is a test. the line last.");
    EXPECT_EQ(s.cursorRow(), 24);
    EXPECT_EQ(s.cursorCol(), 0);
    EXPECT_EQ(s.row(24), "");
}

TEST(Terminals, NoControllingTerminal) {
    TempFile text(numberedLines(3));
    PipedResult run = runPiped({programPath("filepager"), text.path()});
    EXPECT_EQ(describeStatus(run.status), exitedWith(1));
    // The errors go through a pipe here, so the newline arrives without a carriage return.
    EXPECT_EQ(run.errors, "filepager: no terminal to show the screen on\n");
}

TEST(Terminals, InsideTmuxWithItsMouseOn) {
    const char* tmux = "/usr/bin/tmux";
    ASSERT_EQ(access(tmux, X_OK), 0) << tmux << " is missing: install the Debian package tmux";
    TempFile config("set -g mouse on\nset -g status off\n", ".conf");
    TempFile text(numberedLines(40));
    // The process id gives each run a server of its own, so kill-server cannot reach another run's
    // server or the user's.
    std::string socket = "textmode-e2e-" + std::to_string(getpid());
    unsetenv("TMUX");  // tmux refuses to start inside another
    // The server goes however the test ends.
    struct StopServer {
        std::string command;
        // A destructor does this because a failed ASSERT returns from the test at once. Only -1,
        // when no command could be started, is a failure: kill-server may find the server already
        // gone.
        ~StopServer() { EXPECT_GE(system(command.c_str()), 0); }
    } stop{std::string(tmux) + " -L " + socket + " kill-server 2>/dev/null"};
    {
        // The session lives in an inner block so that it is destroyed before the server is
        // stopped.
        PtySession s({tmux, "-L", socket, "-f", config.path(), "new-session",
                      programPath("filepager"), text.path()});
        ASSERT_TRUE(s.waitForText(5, "Line 1 of the sample")) << s.row(5);
        s.settle();
        s.click(0, 30, 10);
        ASSERT_TRUE(s.waitForText(5, "Line 16 of the sample"))
            << "a left click through tmux: " << s.row(5);
        s.click(2, 30, 10);
        s.click(1, 30, 10);
        // There is no text to wait for when nothing should happen, so a longer settle gives a
        // wrong turn time to show.
        s.settle(300);
        EXPECT_EQ(s.row(5), " Line 16 of the sample") << "right and middle clicks turn nothing";
        s.send(" ");
        ASSERT_TRUE(s.waitForText(5, "Line 31 of the sample"));
        s.send(" ");
        EXPECT_EQ(describeStatus(s.waitExit()), exitedWith(0));
    }
}

}  // namespace
}  // namespace e2e
