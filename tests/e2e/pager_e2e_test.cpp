// filepager in a terminal, beyond the scenarios every home runs
// (scenarios_e2e_test.cpp): each extended key, keys arriving apart or from
// a redirected input, and files that try to talk to the terminal.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/e2e_support.h"

namespace e2e {
namespace {

class PagerTest : public ::testing::Test {
protected:
    // Starts the pager on `text`, waiting for its first page.
    std::unique_ptr<PtySession> start(const std::string& text, const PtyOptions& options = {}) {
        file = std::make_unique<TempFile>(text);
        auto s = std::make_unique<PtySession>(
            std::vector<std::string>{programPath("filepager"), file->path()}, options);
        return s;
    }
    std::unique_ptr<TempFile> file;
};

TEST_F(PagerTest, EachExtendedKeyTurnsOnePage) {
    auto s = start(numberedLines(80));
    ASSERT_TRUE(s->waitForText(5, "Line 1 "));
    const struct {
        const char* key;
        const char* name;
    } keys[] = {
        {"\x1b[B", "Down"},     {"\x1bOP", "F1"}, {"\x1b[6~", "PgDn"},
        {"\x1b", "a lone Esc"}, {"\r", "Enter"},
    };
    int first = 16;
    for (const auto& k : keys) {
        s->send(k.key);
        std::string expected = " Line " + std::to_string(first) + " of the sample";
        ASSERT_TRUE(s->waitForText(5, expected)) << k.name << ": row 5 shows '" << s->row(5) << "'";
        s->settle(100);
        EXPECT_EQ(s->row(5), expected) << k.name << " turned more than one page";
        first += 15;
    }
    s->send("\x1b[24~");  // F12 after the last page
    EXPECT_EQ(describeStatus(s->waitExit()), exitedWith(0));
    EXPECT_TRUE(terminalRestored(*s));
}

// The first line the window shows, "Line N of the sample" as N; 0 for none.
int firstLineShown(const PtySession& s) {
    const std::string row = s.row(5);
    return row.rfind(" Line ", 0) == 0 ? std::atoi(row.c_str() + 6) : 0;
}

// Types `bytes` one at a time, `gapMs` apart, as a slow link delivers them;
// returns the longest gap there really was between two of them.
double sendApart(PtySession& s, const std::string& bytes, double gapMs) {
    using Clock = std::chrono::steady_clock;
    double longest = 0;
    Clock::time_point last{};
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (i > 0) std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(gapMs));
        s.send(bytes.substr(i, 1));
        Clock::time_point now = Clock::now();
        if (i > 0) {
            longest =
                std::max(longest, std::chrono::duration<double, std::milli>(now - last).count());
        }
        last = now;
    }
    return longest;
}

TEST_F(PagerTest, AnExtendedKeyWhoseBytesArriveApartIsStillOneKey) {
    // ssh or a serial line may deliver Down's Esc, '[' and 'B' milliseconds
    // apart. The front end waits 25 ms for the rest of a sequence before it
    // takes an Esc alone; every gap here is well inside that. A gap the
    // machine stretched near it (a loaded host) is no finding: that try is
    // made again.
    constexpr double kStretchedMs = 18;
    auto s = start(numberedLines(700));
    ASSERT_TRUE(s->waitForText(5, "Line 1 "));
    s->settle(100);
    for (double gapMs : {0.5, 2.0, 10.0}) {
        for (int attempt = 1;; ++attempt) {
            int before = firstLineShown(*s);
            double longest = sendApart(*s, "\x1b[B", gapMs);
            ASSERT_TRUE(s->waitUntil([&] { return firstLineShown(*s) != before; }))
                << gapMs << " ms apart: row 5 still shows '" << s->row(5) << "'";
            s->settle(100);
            int turned = (firstLineShown(*s) - before) / 15;
            if (turned != 1 && longest >= kStretchedMs && attempt < 3) continue;
            EXPECT_EQ(turned, 1) << "Down with its bytes " << gapMs << " ms apart (the longest gap "
                                 << longest << " ms) turned " << turned << " pages";
            break;
        }
    }
    s->send("\x03");
    s->waitExit();
    EXPECT_TRUE(terminalRestored(*s));
}

// A resize or a SIGCONT that comes between Down's Esc and the rest wakes
// the front end with nothing to read: what it holds is still the start of a
// sequence, neither taken as keys nor lost, and the key turns one page. The
// gaps are kept short, so only a stretched one (a loaded host) is tried again.
TEST_F(PagerTest, AnExtendedKeyStraddlingAResizeOrAResumeIsStillOneKey) {
    using Clock = std::chrono::steady_clock;
    constexpr double kStretchedMs = 18;
    struct Interruption {
        const char* name;
        void (*act)(PtySession& s, int attempt);
    } const interruptions[] = {
        {"a resize", [](PtySession& s,
                        int attempt) { attempt % 2 == 1 ? s.resize(30, 100) : s.resize(25, 80); }},
        {"a SIGCONT", [](PtySession& s, int) { s.signal(SIGCONT); }},
    };
    auto s = start(numberedLines(700));
    ASSERT_TRUE(s->waitForText(5, "Line 1 "));
    s->settle(100);
    int attempts = 0;
    for (const Interruption& interruption : interruptions) {
        for (int attempt = 1;; ++attempt) {
            int before = firstLineShown(*s);
            Clock::time_point start = Clock::now();
            s->send("\x1b");
            std::this_thread::sleep_for(std::chrono::milliseconds(3));
            interruption.act(*s, ++attempts);
            std::this_thread::sleep_for(std::chrono::milliseconds(3));
            s->send("[B");
            double took = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            ASSERT_TRUE(s->waitUntil([&] { return firstLineShown(*s) != before; }))
                << interruption.name << ": row 5 still shows '" << s->row(5) << "'";
            s->settle(150);
            int turned = (firstLineShown(*s) - before) / 15;
            if (turned != 1 && took >= kStretchedMs && attempt < 3) continue;
            EXPECT_EQ(turned, 1) << "Down with " << interruption.name << " between Esc and '[B' ("
                                 << took << " ms in all) turned " << turned << " pages";
            break;
        }
    }
    s->send("\x03");
    s->waitExit();
    EXPECT_TRUE(terminalRestored(*s));
}

TEST_F(PagerTest, AFileOfEscapeSequencesShowsAsGlyphsAndNeverReachesTheTerminal) {
    const std::vector<std::string> sequences = {
        "\x1b#8",
        "\x1b[31mRED",
        "\x1b]0;title\x07",
        "\x1bP+q544e\x1b\\",
        "\x1b[?1049l",
        "\x1b"
        "c",
        "\x1b[?1000l",
        "\x1b[6n",
        "\x1b(0",
        "\x0e",
    };
    std::string text;
    for (const std::string& seq : sequences) text += seq + "\n";
    // And every byte value on lines of their own (00h ends a line's text).
    std::string all;
    for (int b = 0; b < 256; ++b) {
        if (b != 0x0A && b != 0x0D && b != 0x1A && b != 0x00) all += static_cast<char>(b);
    }
    for (size_t at = 0; at < all.size(); at += 50) text += all.substr(at, 50) + "\n";
    auto s = start(text);
    ASSERT_TRUE(s->waitForText(5, "\u2190#8")) << s->row(5);
    s->settle();
    EXPECT_EQ(s->row(6), " \u2190[31mRED");
    EXPECT_EQ(s->row(7), " \u2190]0;title\u2022");
    EXPECT_EQ(s->row(14), " \u266b");
    for (const std::string& seq : sequences) {
        EXPECT_EQ(s->output().find(seq), std::string::npos)
            << "the file's bytes reached the terminal: " << s->output().find(seq);
    }
    EXPECT_TRUE(s->altScreen()) << "nothing in the file left the alternate screen";
    s->send(" ");
    s->send("q");
    EXPECT_EQ(describeStatus(s->waitExit()), exitedWith(0));
    EXPECT_TRUE(terminalRestored(*s));
}

TEST_F(PagerTest, AMessageWrittenWhileThePageIsShownAppearsAfterTheTerminalIsBack) {
    // Reading this file fails at once: the pager shows a blank page, waits,
    // and then reports the error while the alternate screen is still up.
    PtySession s({programPath("filepager"), "/proc/self/mem"});
    ASSERT_TRUE(s.waitUntil([&] { return s.altScreen(); }));
    s.settle();
    EXPECT_TRUE(s.row(5).empty());
    s.send(" ");
    EXPECT_EQ(describeStatus(s.waitExit()), exitedWith(1));
    EXPECT_TRUE(terminalRestored(s));
    EXPECT_EQ(s.row(0), "filepager: error reading /proc/self/mem: Input/output error");
}

TEST_F(PagerTest, KeysComeFromARedirectedStandardInputThenFromTheTerminal) {
    TempFile keys(" ");
    PtyOptions options;
    options.stdinFile = keys.path();
    auto s = start(numberedLines(40), options);
    // The one redirected key turns to page 2; typing at the terminal did
    // nothing while it lasted, and now goes on.
    ASSERT_TRUE(s->waitForText(5, "Line 16 ")) << s->row(5);
    s->send(" ");
    ASSERT_TRUE(s->waitForText(5, "Line 31 ")) << s->row(5);
    s->send(" ");
    EXPECT_EQ(describeStatus(s->waitExit()), exitedWith(0));
    EXPECT_TRUE(terminalRestored(*s));
}

TEST_F(PagerTest, KeysComeFromANamedPipeAsTheyAreWrittenThenFromTheTerminal) {
    std::string fifo = "/tmp/textmode-e2e-keys-" + std::to_string(getpid());
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // Read and write, so the program's open of it does not wait for a writer.
    int writer = open(fifo.c_str(), O_RDWR);
    ASSERT_GE(writer, 0);
    PtyOptions options;
    options.stdinFile = fifo;
    auto s = start(numberedLines(80), options);
    bool shown = s->waitForText(5, "Line 1 ");
    unlink(fifo.c_str());
    ASSERT_TRUE(shown) << s->row(5);
    s->send(" ");  // the terminal's keys wait while the pipe lasts
    s->settle();
    EXPECT_EQ(s->row(5), " Line 1 of the sample");
    ASSERT_EQ(write(writer, " ", 1), 1);
    ASSERT_TRUE(s->waitForText(5, "Line 16 ")) << s->row(5);
    ASSERT_EQ(write(writer, " ", 1), 1);
    ASSERT_TRUE(s->waitForText(5, "Line 31 ")) << s->row(5);
    close(writer);  // its end: the terminal's keyboard takes over
    s->send(" ");
    ASSERT_TRUE(s->waitForText(5, "Line 46 ")) << s->row(5);
    s->send("\x03");
    s->waitExit();
    EXPECT_TRUE(terminalRestored(*s));
}

TEST_F(PagerTest, KeysFromANamedPipeWhoseWriterLeftBeforeThePagerStarted) {
    // Such a pipe, opened again, tells a poll of the new description
    // nothing of its end, so the end must be seen through the inherited one.
    std::string fifo = "/tmp/textmode-e2e-keys-" + std::to_string(getpid());
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    int writer = open(fifo.c_str(), O_RDWR);
    ASSERT_GE(writer, 0);
    TempFile text(numberedLines(80));
    PtyOptions options;
    options.stdinFile = fifo;
    PtySession s(
        {"/bin/sh", "-c", "sleep 0.3; exec \"$0\" \"$1\"", programPath("filepager"), text.path()},
        options);
    // Once the shell holds the pipe as its standard input, the writer puts
    // one key in and leaves, before the pager is there.
    std::string link = "/proc/" + std::to_string(s.programPid()) + "/fd/0";
    ASSERT_TRUE(s.waitUntil([&] {
        char target[256] = {};
        return readlink(link.c_str(), target, sizeof target - 1) > 0 && fifo == target;
    }));
    unlink(fifo.c_str());
    ASSERT_EQ(write(writer, " ", 1), 1);
    close(writer);
    ASSERT_TRUE(s.waitForText(5, "Line 16 ")) << s.row(5);
    s.send(" ");
    ASSERT_TRUE(s.waitForText(5, "Line 31 ")) << "the terminal's keyboard takes over: " << s.row(5);
    s.send("\x03");
    s.waitExit();
    EXPECT_TRUE(terminalRestored(s));
}

TEST_F(PagerTest, RedirectedKeysAloneRunTheWholeFile) {
    TempFile keys("a\x1b[B");  // 'a', then Esc '[' 'B' as three separate keys
    PtyOptions options;
    options.stdinFile = keys.path();
    auto s = start(numberedLines(50), options);
    // Four pages need four keys: a, Esc, [, B; the last one ends the pager.
    EXPECT_EQ(describeStatus(s->waitExit()), exitedWith(0));
    EXPECT_TRUE(terminalRestored(*s));
}

}  // namespace
}  // namespace e2e
