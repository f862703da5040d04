// filepager fed what people feed a pager: files it cannot open, devices and
// pipes that never end, files with nothing to show, files past 4 GiB and a
// file cut short while it is shown. Each ends as it should, with the terminal
// given back and the memory it holds bounded whatever the input's size.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "tests/e2e/e2e_support.h"

namespace e2e {
namespace {

// The most a run may hold, in KiB: the emulated PC's megabyte, the read-ahead
// and the C++ runtime, whatever the file; more under the sanitizers' shadow.
#if defined(__SANITIZE_ADDRESS__)
constexpr long kMostResidentKiB = 256 * 1024;
#else
constexpr long kMostResidentKiB = 16 * 1024;
#endif

// The peak resident memory of a running process, in KiB, or -1.
long peakResidentKiB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    }
    return -1;
}

std::vector<std::string> pager(const std::string& file) { return {programPath("filepager"), file}; }

// The window's rows 5-19 hold nothing.
::testing::AssertionResult windowBlank(const PtySession& s) {
    for (int row = 5; row <= 19; ++row) {
        if (!s.row(row).empty())
            return ::testing::AssertionFailure() << "row " << row << ": " << s.row(row);
    }
    return ::testing::AssertionSuccess();
}

TEST(BadInput, FilesThatCannotBeOpenedAreReportedAndNothingIsDrawn) {
    char folder[] = "/tmp/textmode-e2e-dir-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const struct {
        const char* what;
        std::string path;
        std::string reason;
    } cases[] = {
        {"a directory", folder, "Is a directory"},
        // The kernel lets no one read this one, root included.
        {"a file no one may read", "/proc/sys/vm/drop_caches", "Permission denied"},
    };
    for (const auto& c : cases) {
        PtySession s(pager(c.path));
        EXPECT_EQ(describeStatus(s.waitExit()), exitedWith(1)) << c.what;
        EXPECT_EQ(s.output(), "filepager: cannot open " + c.path + ": " + c.reason + "\r\n")
            << c.what;
        EXPECT_FALSE(s.altScreenEverUsed()) << c.what;
        EXPECT_TRUE(terminalRestored(s)) << c.what;
    }
    rmdir(folder);
}

// Files with nothing to show: one blank page, a wait, and a normal end.
TEST(BadInput, FilesWithNothingToShowGiveOneBlankPage) {
    const struct {
        const char* what;
        std::string contents;
    } cases[] = {
        {"an empty file", ""},
        {"only 00h", std::string(5000, '\0')},
        {"only carriage returns", std::string(5000, '\r')},
        {"1Ah first",
         "\x1a"
         "everything after the end-of-file byte\n"},
    };
    for (const auto& c : cases) {
        TempFile file(c.contents);
        PtySession s(pager(file.path()));
        ASSERT_TRUE(s.waitUntil([&] { return s.altScreen(); })) << c.what;
        s.settle();
        EXPECT_TRUE(windowBlank(s)) << c.what;
        s.send(" ");
        EXPECT_EQ(describeStatus(s.waitExit()), exitedWith(0)) << c.what << ": one page, one key";
        EXPECT_TRUE(terminalRestored(s)) << c.what;
    }
}

// /dev/zero is one endless line: the pager reads on and never draws, in
// bounded memory, until Ctrl-C ends it. /dev/urandom ends at its first 1Ah
// and shows a page of noise, which Ctrl-C ends just the same.
TEST(BadInput, EndlessDevicesEndOnCtrlCWithTheTerminalBack) {
    for (const char* device : {"/dev/zero", "/dev/urandom"}) {
        PtySession s(pager(device));
        s.pump(500);
        if (std::string(device) == "/dev/urandom") {
            ASSERT_TRUE(s.waitUntil([&] { return s.altScreen(); })) << device;
            s.settle();
        } else {
            EXPECT_FALSE(s.altScreenEverUsed()) << "an endless first line shows no page";
        }
        long peak = peakResidentKiB(s.programPid());
        EXPECT_GT(peak, 0) << device;
        EXPECT_LT(peak, kMostResidentKiB) << device;
        s.send("\x03");
        int status = s.waitExit();
        ASSERT_TRUE(WIFSIGNALED(status)) << device << ": " << describeStatus(status);
        EXPECT_EQ(WTERMSIG(status), SIGINT) << device;
        EXPECT_TRUE(terminalRestored(s)) << device;
    }
}

class FifoTest : public ::testing::Test {
protected:
    FifoTest() {
        char folder[] = "/tmp/textmode-e2e-fifo-XXXXXX";
        if (mkdtemp(folder) == nullptr) std::abort();
        dir = folder;
        path = dir + "/pipe";
        if (mkfifo(path.c_str(), 0600) != 0) std::abort();
    }
    ~FifoTest() override {
        unlink(path.c_str());
        rmdir(dir.c_str());
    }
    // The write end, once the pager has opened the read end (-1 if it never does).
    int openWriter() {
        for (int tries = 0; tries < 500; ++tries) {
            int fd = open(path.c_str(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) {
                fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
                return fd;
            }
            usleep(10000);
        }
        return -1;
    }
    std::string dir, path;
};

// A FIFO's pages come as its writer sends them; the end is the writer's close.
TEST_F(FifoTest, APipeIsShownAsItsWriterSendsIt) {
    PtySession s(pager(path));
    int writer = openWriter();
    ASSERT_GE(writer, 0) << "the pager never opened the pipe";
    std::string text = numberedLines(20);
    ASSERT_EQ(write(writer, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    ASSERT_TRUE(s.waitForText(19, "Line 15 of the sample")) << "a full page needs no end";
    close(writer);
    s.send(" ");
    ASSERT_TRUE(s.waitForText(9, "Line 20 of the sample"));
    s.send(" ");
    EXPECT_EQ(describeStatus(s.waitExit()), exitedWith(0));
    EXPECT_TRUE(terminalRestored(s));
}

// Waiting for a writer that never comes, the pager still ends on Ctrl-C.
TEST_F(FifoTest, APipeWithNoWriterEndsOnCtrlC) {
    PtySession s(pager(path));
    s.pump(300);
    EXPECT_FALSE(s.exited());
    s.send("\x03");
    int status = s.waitExit();
    ASSERT_TRUE(WIFSIGNALED(status)) << describeStatus(status);
    EXPECT_EQ(WTERMSIG(status), SIGINT);
    EXPECT_FALSE(s.altScreenEverUsed());
    EXPECT_TRUE(terminalRestored(s));
}

// A sparse file past 4 GiB: a page of text, a hole of 00h that reads as one
// long blank line, and text beyond 4 GiB that must show on the next page,
// with memory that does not grow with the hole.
TEST(BadInput, ASparseFilePastFourGibShowsWhatLiesBeyond) {
    TempFile file(numberedLines(15));
    constexpr off_t kBeyond = (off_t{4} << 30) + 12345;
    {
        int fd = open(file.path().c_str(), O_WRONLY);
        ASSERT_GE(fd, 0);
        const std::string tail = "\nPast four GiB\nThe last line\n";
        ASSERT_EQ(pwrite(fd, tail.data(), tail.size(), kBeyond), static_cast<ssize_t>(tail.size()));
        close(fd);
    }
    PtySession s(pager(file.path()));
    ASSERT_TRUE(s.waitForText(19, "Line 15 of the sample"));
    s.send(" ");
    ASSERT_TRUE(s.waitForText(6, "Past four GiB", 120000)) << s.row(5) << "|" << s.row(6);
    s.settle();
    EXPECT_EQ(s.row(5), "") << "the hole is one line of 00h, shown blank";
    EXPECT_EQ(s.row(7), " The last line");
    long peak = peakResidentKiB(s.programPid());
    EXPECT_GT(peak, 0);
    EXPECT_LT(peak, kMostResidentKiB);
    s.send(" ");
    EXPECT_EQ(describeStatus(s.waitExit()), exitedWith(0));
    EXPECT_TRUE(terminalRestored(s));
}

// A file cut to half while its first page is shown: the pages go on to the
// new end, and the pager ends there as at any end.
TEST(BadInput, AFileThatShrinksWhileShownEndsAtItsNewEnd) {
    // 1000 lines of 4000 bytes, far more than is read ahead of the page.
    std::string text;
    for (int i = 1; i <= 1000; ++i) {
        std::string line = "Line " + std::to_string(i) + " ";
        text += line + std::string(4000 - line.size() - 1, '-') + "\n";
    }
    TempFile file(text);
    PtySession s(pager(file.path()));
    ASSERT_TRUE(s.waitForText(19, "Line 15 -"));
    ASSERT_EQ(truncate(file.path().c_str(), 500 * 4000), 0);
    // Pages of 15 lines: the 34th holds lines 496 to 500, the new end.
    s.send(std::string(33, ' '));
    ASSERT_TRUE(s.waitForText(5, "Line 496 -", 20000)) << s.row(5);
    s.settle();
    EXPECT_EQ(s.row(9).substr(0, 10), " Line 500 ");
    EXPECT_EQ(s.row(10), "");
    EXPECT_FALSE(s.exited());
    s.send(" ");
    EXPECT_EQ(describeStatus(s.waitExit()), exitedWith(0));
    EXPECT_TRUE(terminalRestored(s));
}

}  // namespace
}  // namespace e2e
