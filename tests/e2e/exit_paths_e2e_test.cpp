// Every way the pager can end gives the terminal back as it was: the normal
// end, the signals that end it, a crash, and Ctrl-Z with a resume.
#include <gtest/gtest.h>
#include <signal.h>

#include <string>
#include <vector>

#include "tests/e2e/e2e_support.h"

namespace e2e {
namespace {

// A case's name as a test's name: its letters and digits.
std::string caseName(const char* name) {
    std::string letters;
    for (const char* p = name; *p != '\0'; ++p) {
        if (isalnum(static_cast<unsigned char>(*p))) letters += *p;
    }
    return letters;
}

struct Ending {
    const char* name;
    int signal;         // sent with kill, or 0
    const char* typed;  // typed at the terminal, or nullptr
    int expectedSignal;
};

class ExitPath : public ::testing::TestWithParam<Ending> {};

TEST_P(ExitPath, RestoresTheTerminalAndEndsWithTheSignal) {
    const Ending& e = GetParam();
    TempFile text(numberedLines(40));
    PtySession s({programPath("filepager"), text.path()});
    ASSERT_TRUE(s.waitForText(5, "Line 1 "));
    s.settle();
    ASSERT_TRUE(s.altScreen());
    if (e.signal != 0) s.signal(e.signal);
    if (e.typed != nullptr) s.send(e.typed);
    int status = s.waitExit();
    ASSERT_TRUE(WIFSIGNALED(status)) << e.name << ": " << describeStatus(status);
    EXPECT_EQ(WTERMSIG(status), e.expectedSignal) << e.name;
    EXPECT_TRUE(terminalRestored(s)) << e.name;
}

const Ending kEndings[] = {
    {"SIGINT", SIGINT, nullptr, SIGINT},    {"Ctrl-C", 0, "\x03", SIGINT},
    {"SIGTERM", SIGTERM, nullptr, SIGTERM}, {"SIGHUP", SIGHUP, nullptr, SIGHUP},
    {"SIGQUIT", SIGQUIT, nullptr, SIGQUIT}, {"Ctrl-backslash", 0, "\x1c", SIGQUIT},
    {"SIGSEGV", SIGSEGV, nullptr, SIGSEGV}, {"SIGABRT", SIGABRT, nullptr, SIGABRT},
};
INSTANTIATE_TEST_SUITE_P(Signals, ExitPath, ::testing::ValuesIn(kEndings),
                         [](const auto& info) { return caseName(info.param.name); });

// A signal the parent ignores (nohup, a script's trap '') stays ignored, as
// the shell promised: sent or typed, it neither ends nor stops the pager.
struct IgnoredSignal {
    const char* name;
    int ignored;
    const char* typed;  // typed at the terminal; nullptr: sent with kill
};

void PrintTo(const IgnoredSignal& c, std::ostream* out) { *out << c.name; }

class Ignored : public ::testing::TestWithParam<IgnoredSignal> {};

TEST_P(Ignored, LeavesThePagerRunning) {
    const IgnoredSignal& c = GetParam();
    TempFile text(numberedLines(40));
    PtyOptions options;
    options.ignoredSignals = {c.ignored};
    PtySession s({programPath("filepager"), text.path()}, options);
    ASSERT_TRUE(s.waitForText(5, "Line 1 "));
    s.settle();
    if (c.typed != nullptr)
        s.send(c.typed);
    else
        s.signal(c.ignored);
    s.settle(200);
    ASSERT_FALSE(s.exited()) << c.name << " ended it: " << describeStatus(s.waitExit(0));
    s.send(" ");
    ASSERT_TRUE(s.waitForText(5, "Line 16 "))
        << c.name << ": the pager went no further, stopped or ended";
    s.send(" ");
    s.send(" ");
    EXPECT_EQ(describeStatus(s.waitExit()), exitedWith(0)) << c.name;
    EXPECT_TRUE(terminalRestored(s)) << c.name;
}

const IgnoredSignal kIgnoredSignals[] = {
    {"SIGINT", SIGINT, nullptr},   {"Ctrl-C", SIGINT, "\x03"},
    {"SIGTERM", SIGTERM, nullptr}, {"SIGHUP", SIGHUP, nullptr},
    {"SIGQUIT", SIGQUIT, nullptr}, {"Ctrl-backslash", SIGQUIT, "\x1c"},
    {"SIGTSTP", SIGTSTP, nullptr}, {"Ctrl-Z", SIGTSTP, "\x1a"},
};
INSTANTIATE_TEST_SUITE_P(Signals, Ignored, ::testing::ValuesIn(kIgnoredSignals),
                         [](const auto& info) { return caseName(info.param.name); });

TEST(ExitPaths, CtrlZStopsWithTheTerminalRestoredAndResumeRepaints) {
    TempFile text(numberedLines(40));
    PtySession s({programPath("filepager"), text.path()});
    ASSERT_TRUE(s.waitForText(5, "Line 1 "));
    s.settle();
    s.send("\x1a");
    ASSERT_TRUE(s.waitStopped()) << "Ctrl-Z stops the pager";
    s.settle();
    EXPECT_TRUE(terminalRestored(s)) << "while stopped, the shell has its terminal back";
    EXPECT_NE(s.row(5), " Line 1 of the sample") << "the normal screen shows again";

    s.resume();
    ASSERT_TRUE(s.waitUntil([&] { return s.altScreen(); })) << "the page is taken over again";
    ASSERT_TRUE(s.waitForText(5, "Line 1 of the sample")) << "and repainted";
    s.settle();
    EXPECT_EQ(s.row(19), " Line 15 of the sample");
    EXPECT_TRUE(s.mouseReporting());

    s.send(" ");
    ASSERT_TRUE(s.waitForText(5, "Line 16 "));
    s.send(" ");
    s.send(" ");
    EXPECT_EQ(describeStatus(s.waitExit()), exitedWith(0));
    EXPECT_TRUE(terminalRestored(s));
}

TEST(ExitPaths, AfterAStopItCannotCatchTheResumeTakesTheTerminalBack) {
    // SIGSTOP leaves the terminal as the program had it; the shell then
    // writes its news and sets its own modes, and `fg` continues the program.
    TempFile text(numberedLines(40));
    PtySession s({programPath("filepager"), text.path()});
    ASSERT_TRUE(s.waitForText(5, "Line 1 "));
    s.settle();
    s.signal(SIGSTOP);
    ASSERT_TRUE(s.waitStopped());
    s.setModes(s.modesBefore());
    s.writeAsShell("\x1b[6;1H[1]+  Stopped                 filepager");
    s.settle();
    ASSERT_EQ(s.row(5), "[1]+  Stopped                 filepager");

    s.resume();
    ASSERT_TRUE(s.waitForText(5, "Line 1 of the sample")) << "not repainted: " << s.row(5);
    s.settle();
    s.send(" ");
    ASSERT_TRUE(s.waitForText(5, "Line 16 ")) << "no key in the shell's modes: " << s.row(5);
    s.send(" ");
    s.send(" ");
    EXPECT_EQ(describeStatus(s.waitExit()), exitedWith(0));
    EXPECT_TRUE(terminalRestored(s));
    EXPECT_EQ(s.cursorRow(), 0) << "the cursor is back where the screen had it, at the top left";
    EXPECT_EQ(s.cursorCol(), 0);
}

TEST(ExitPaths, MouseReportsArrivingAtTheEndAreNotLeftForTheShell) {
    TempFile text(numberedLines(10));
    PtySession s({programPath("filepager"), text.path()});
    ASSERT_TRUE(s.waitForText(5, "Line 1 "));
    s.settle();
    s.send("q\x1b[<35;10;10M\x1b[<35;11;10M\x1b[<35;12;10M");
    EXPECT_EQ(describeStatus(s.waitExit()), exitedWith(0));
    EXPECT_TRUE(terminalRestored(s));
}

// A terminal at the far end of a slow link obeys "mouse off" late: the
// report it sent before that (the release of the click that ended the pager)
// arrives after the program began to leave. It must not be left for the
// shell, however late it comes, while what is typed must reach the shell:
// before the terminal has answered the program's last question (in the
// round trip of a slow link), and after.
struct LateReport {
    const char* name;
    const char* ending;  // typed at the terminal to end or stop the pager
    bool answers;        // the terminal answers its status query at all
};

void PrintTo(const LateReport& c, std::ostream* out) { *out << c.name; }

class LateReportAtTheEnd : public ::testing::TestWithParam<LateReport> {};

TEST_P(LateReportAtTheEnd, IsNotLeftForTheShell) {
    const LateReport& c = GetParam();
    const std::string kRelease = "\x1b[<0;31;11m";
    TempFile text(numberedLines(10));  // one page: a left press ends it
    PtySession s({programPath("filepager"), text.path()});
    ASSERT_TRUE(s.waitForText(5, "Line 1 "));
    s.settle();
    s.holdAnswers(true);
    s.send(c.ending);
    ASSERT_TRUE(s.waitUntil([&] { return !s.mouseReporting(); })) << "mouse off is sent";
    s.pump(100);  // the link's delay
    s.send("cd " + kRelease + "/");
    if (c.answers) {
        s.pump(50);
        s.sendHeldAnswers("ls");
    }
    bool stops = std::string(c.ending) == "\x1a";
    if (stops) {
        ASSERT_TRUE(s.waitStopped(3000))
            << "a terminal that never answers delays the stop, not for ever";
    } else {
        int status = s.waitExit(3000);
        ASSERT_NE(status, -1) << "a terminal that never answers delays the end, not for ever";
    }
    EXPECT_EQ(s.takePendingInput(), c.answers ? "cd /ls" : "cd /") << "what the shell would read";
    EXPECT_TRUE(terminalRestored(s));
    if (stops) {
        s.holdAnswers(false);
        s.resume();
        ASSERT_TRUE(s.waitForText(5, "Line 1 of the sample"));
        s.send("q");
        EXPECT_EQ(describeStatus(s.waitExit()), exitedWith(0));
        EXPECT_TRUE(terminalRestored(s));
    }
}

const LateReport kLateReports[] = {
    {"ClickAnswered", "\x1b[<0;31;11M", true}, {"ClickNeverAnswered", "\x1b[<0;31;11M", false},
    {"CtrlCAnswered", "\x03", true},           {"CtrlCNeverAnswered", "\x03", false},
    {"CtrlZAnswered", "\x1a", true},           {"CtrlZNeverAnswered", "\x1a", false},
};
INSTANTIATE_TEST_SUITE_P(SlowTerminal, LateReportAtTheEnd, ::testing::ValuesIn(kLateReports),
                         [](const ::testing::TestParamInfo<LateReport>& info) {
                             return info.param.name;
                         });

TEST(ExitPaths, AResizeRepaintsAndASmallTerminalShowsWhatFits) {
    TempFile text("A line of text that is a good deal wider than forty columns, to be cut\n" +
                  numberedLines(20));
    PtyOptions options;
    options.rows = 12;
    options.cols = 40;
    PtySession s({programPath("filepager"), text.path()}, options);
    ASSERT_TRUE(s.waitForText(5, "A line of text"));
    s.settle();
    EXPECT_EQ(s.row(5), " A line of text that is a good deal wide");
    EXPECT_EQ(s.row(6), " Line 1 of the sample") << "nothing wrapped onto the next row";
    EXPECT_EQ(s.row(11), " Line 6 of the sample");
    s.resize(25, 80);
    ASSERT_TRUE(s.waitForText(19, "Line 14 of the sample")) << s.row(19);
    s.settle();
    EXPECT_EQ(s.row(5), " A line of text that is a good deal wider than forty columns,");
    s.send(" ");
    s.send(" ");
    EXPECT_EQ(describeStatus(s.waitExit()), exitedWith(0));
    EXPECT_TRUE(terminalRestored(s));
}

}  // namespace
}  // namespace e2e
