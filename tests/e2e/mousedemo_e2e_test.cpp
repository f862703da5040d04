// mousedemo in a terminal, beyond its scenario (scenarios_e2e_test.cpp):
// redirected and failing standard output, Ctrl-Z and signals.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "tests/e2e/e2e_support.h"

namespace e2e {
namespace {

TEST(MouseDemo, RedirectedOutputGetsExactlyTheLines) {
    TempFile out;
    PtyOptions options;
    options.stdoutFile = out.path();
    PtySession s({programPath("mousedemo")}, options);
    // Mouse reporting coming on shows that the program is up and has set its modes, so no click is
    // sent before that.
    ASSERT_TRUE(s.waitUntil([&] { return s.mouseReporting(); }));
    s.click(0, 1, 2);
    s.pump(100);
    s.click(1, 3, 4);
    s.pump(100);
    s.send("\x1b[15~");  // F5: both bytes are taken
    EXPECT_EQ(describeStatus(s.waitExit()), exitedWith(0));
    // The coordinates are the clicked cell times 8: cell 1, 2 gives x = 8, y = 16 and cell 3, 4
    // gives x = 24, y = 32. Comparing the whole file also catches any control sequence that strays
    // into it.
    EXPECT_EQ(out.contents(), "pressed :  x = 8, y = 16\nmiddle :  x = 24, y = 32\n");
    EXPECT_EQ(s.row(0), "") << "nothing printed on the terminal";
    EXPECT_TRUE(terminalRestored(s));
}

TEST(MouseDemo, AFullDiskIsReportedOnStandardError) {
    PtyOptions options;
    // This device opens like any file, but each write to it fails with ENOSPC.
    options.stdoutFile = "/dev/full";
    PtySession s({programPath("mousedemo")}, options);
    ASSERT_TRUE(s.waitUntil([&] { return s.mouseReporting(); }));
    s.click(0, 1, 2);
    s.pump(100);
    s.send("q");
    EXPECT_EQ(describeStatus(s.waitExit()), exitedWith(1));
    EXPECT_EQ(s.row(0), "mousedemo: cannot write standard output");
    // An empty second row shows that the error was reported once.
    EXPECT_EQ(s.row(1), "");
    EXPECT_TRUE(terminalRestored(s));
}

TEST(MouseDemo, AClosedPipeIsReportedOnStandardError) {
    std::string fifo = "/tmp/textmode-e2e-pipe-" + std::to_string(getpid());
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // A reader that is there when the program opens the pipe, and gone
    // before it writes.
    int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    PtyOptions options;
    options.stdoutFile = fifo;
    PtySession s({programPath("mousedemo")}, options);
    // The reader has to stay until this wait is over: opening a pipe for writing blocks while
    // nobody reads it, so closing sooner could leave the program stuck before it starts.
    ASSERT_TRUE(s.waitUntil([&] { return s.mouseReporting(); }));
    close(reader);
    unlink(fifo.c_str());
    s.click(0, 1, 2);
    s.pump(100);
    s.send("q");
    // A write to a pipe without a reader raises SIGPIPE, which kills by default. Exit status 1
    // means the program outlived it and handled the failed write.
    EXPECT_EQ(describeStatus(s.waitExit()), exitedWith(1))
        << "a closed pipe is an error, not a silent death";
    EXPECT_EQ(s.row(0), "mousedemo: cannot write standard output");
    EXPECT_TRUE(terminalRestored(s));
}

TEST(MouseDemo, CtrlZAndSignalsGiveBackTheModesItSet) {
    {
        PtySession s({programPath("mousedemo")});
        ASSERT_TRUE(s.waitUntil([&] { return s.mouseReporting(); }));
        s.click(0, 2, 3);
        ASSERT_TRUE(s.waitForText(0, "pressed :  x = 16, y = 24"));
        s.send("\x1a");
        ASSERT_TRUE(s.waitStopped());
        s.settle();
        EXPECT_TRUE(terminalRestored(s)) << "stopped";
        s.resume();
        ASSERT_TRUE(s.waitUntil([&] { return s.mouseReporting(); })) << "mouse reporting on again";
        s.click(0, 4, 5);
        // Row 1, just below the line printed before the stop, shows that the output carries on
        // where it was.
        ASSERT_TRUE(s.waitForText(1, "pressed :  x = 32, y = 40")) << s.row(1);
        s.send("q");
        EXPECT_EQ(describeStatus(s.waitExit()), exitedWith(0));
        EXPECT_TRUE(terminalRestored(s));
        EXPECT_FALSE(s.altScreenEverUsed());
    }
    // Each signal ends the program, so each needs a session of its own.
    for (int sig : {SIGINT, SIGTERM, SIGHUP}) {
        PtySession s({programPath("mousedemo")});
        ASSERT_TRUE(s.waitUntil([&] { return s.mouseReporting(); }));
        s.signal(sig);
        int status = s.waitExit();
        // Death by the signal itself is required, not an exit with some status, so that a parent
        // such as a shell can tell what ended the program.
        ASSERT_TRUE(WIFSIGNALED(status)) << describeStatus(status);
        EXPECT_EQ(WTERMSIG(status), sig);
        EXPECT_TRUE(terminalRestored(s)) << strsignal(sig);
    }
}

}  // namespace
}  // namespace e2e
