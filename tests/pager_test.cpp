#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "memory_file_system.h"
#include "myscrll/myscrll.h"
#include "test_support.h"

namespace testing_pc {
namespace {

using Pages = std::vector<std::vector<std::string>>;

// Both ends are included, and the last line has its line feed too.
std::string lines(int first, int last) {
    std::string text;
    for (int i = first; i <= last; ++i) text += "line " + std::to_string(i) + "\n";
    return text;
}

std::vector<std::string> lineList(int first, int last) {
    std::vector<std::string> out;
    for (int i = first; i <= last; ++i) out.push_back("line " + std::to_string(i));
    return out;
}

class PagerTest : public PcTest {
protected:
    // The pattern goes on before the pager can run, so a cell that it spoils or fails to put back
    // differs from patternPage().
    explicit PagerTest(MachineConfig config = {}) : PcTest(config) { paintPattern(); }

    // The arguments come by value because argv points into their own writable text, which must
    // last through the call. The closing null pointer is in argv but not in the count.
    int run(std::vector<std::string> args) {
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        return filepagerMain(static_cast<int>(args.size()), argv.data());
    }
    // The file object outlives the run, as it is destroyed only after the pager has returned.
    int show(const std::string& contents) {
        TempFile file(contents);
        return run({"filepager", file.path()});
    }

    // The page a person should see: the starting pattern, and the window of
    // 60 x 15 at column 1, row 5 blanked in light grey with `text` in it.
    std::vector<uint8_t> expectedPage(const std::vector<std::string>& text) const {
        std::vector<uint8_t> want(4000);
        for (int row = 0; row < 25; ++row) {
            for (int col = 0; col < 80; ++col) {
                uint8_t ch = patternChar(col, row);
                uint8_t attr = patternAttr(col, row);
                if (col >= 1 && col <= 60 && row >= 5 && row <= 19) {
                    // Turns a page position into a place in `text`: column 1 of row 5 is
                    // text[0][0], and column 60 of row 19 is text[14][59]. Missing lines and the
                    // space after short ones are expected blank. Text beyond 60 x 15 is dropped
                    // silently, so a longer expected line proves nothing about its tail.
                    size_t line = static_cast<size_t>(row - 5);
                    size_t at = static_cast<size_t>(col - 1);
                    ch = line < text.size() && at < text[line].size()
                             ? static_cast<uint8_t>(text[line][at])
                             : ' ';
                    attr = 0x07;
                }
                // The character comes before its attribute: column 1 of row 5 is cell 401, at
                // bytes 802 and 803.
                want[(row * 80 + col) * 2] = ch;
                want[(row * 80 + col) * 2 + 1] = attr;
            }
        }
        return want;
    }

    ::testing::AssertionResult pageIs(const std::vector<uint8_t>& got,
                                      const std::vector<uint8_t>& want) const {
        // Compares row by row, 160 bytes each, attributes included. The report prints characters
        // only, with a dot for those outside printable ASCII, so two rows that look alike differ
        // in an attribute or behind a dot.
        std::string diff;
        for (int row = 0; row < 25; ++row) {
            auto a = got.begin() + row * 160, b = want.begin() + row * 160;
            if (!std::equal(a, a + 160, b)) {
                std::string g, w;
                for (int c = 0; c < 80; ++c) {
                    auto show = [](uint8_t ch) { return ch >= 0x20 && ch < 0x7F ? char(ch) : '.'; };
                    g += show(a[c * 2]);
                    w += show(b[c * 2]);
                }
                diff += "  row " + std::to_string(row) + "\n    want |" + w + "|\n    got  |" + g +
                        "|  (or attributes differ)\n";
            }
        }
        if (diff.empty()) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << diff;
    }

    std::vector<uint8_t> shot(size_t i) const {
        // at() throws when there is no such snapshot, where plain indexing would read past the
        // end.
        const auto& page = script.snapshots().at(i).page;
        return std::vector<uint8_t>(page.begin(), page.end());
    }

    // The whole page with no window on it, which is what the pager must leave behind.
    std::vector<uint8_t> patternPage() const {
        std::vector<uint8_t> want(4000);
        for (int i = 0; i < 2000; ++i) {
            want[i * 2] = patternChar(i % 80, i / 80);
            want[i * 2 + 1] = patternAttr(i % 80, i / 80);
        }
        return want;
    }
};

struct PagesCase {
    const char* name;
    std::string contents;
    Pages pages;
};

TEST_F(PagerTest, ShowsEachPageByTheDosTextRules) {
    // The window keeps the first 60 characters, all the a's and b's. The c's must be dropped, not
    // carried to the next row.
    const std::string hundred = std::string(40, 'a') + std::string(20, 'b') + std::string(40, 'c');
    // Fifteen full lines are followed by a blank second page, while an empty file gives one blank
    // page. 1Ah ends the file, but 00h hides only the rest of its own line. The 00h case passes
    // its length, 9, because a std::string made from the bare literal would stop at the zero.
    const PagesCase cases[] = {
        {"empty file", "", {{}}},
        {"exactly 15 lines", lines(1, 15), {lineList(1, 15), {}}},
        {"16 lines", lines(1, 16), {lineList(1, 15), {"line 16"}}},
        {"last line without a line feed", "one\ntwo", {{"one", "two"}}},
        {"a 100-character line", hundred + "\nnext\n", {{hundred.substr(0, 60), "next"}}},
        {"an empty line", "a\n\nb\n", {{"a", "", "b"}}},
        {"CR LF and bare LF", "a\r\nb\nc\r\n", {{"a", "b", "c"}}},
        {"a CR mid-line", "ab\rcd\n", {{"abcd"}}},
        {"1Ah mid-file",
         "a\nb\x1a"
         "c\nd\n",
         {{"a", "b"}}},
        {"00h mid-line", std::string("ab\0cd\nef\n", 9), {{"ab", "ef"}}},
        {"FFh and control bytes",
         "a\xff"
         "b\t\x1b[2J\x0c\n",
         {{"a\xff"
           "b\t\x1b[2J\x0c"}}},
    };
    for (const PagesCase& c : cases) {
        SCOPED_TRACE(c.name);
        script = ScriptedFrontEnd{};
        // One key for each expected page: a page too many runs the script out, and a page too few
        // fails the snapshot count.
        for (size_t i = 0; i < c.pages.size(); ++i) script.then(ScriptedFrontEnd::keys("x"));
        paintPattern();
        ASSERT_EQ(show(c.contents), 0);
        ASSERT_EQ(script.snapshots().size(), c.pages.size());
        for (size_t i = 0; i < c.pages.size(); ++i) {
            EXPECT_TRUE(pageIs(shot(i), expectedPage(c.pages[i]))) << "page " << i + 1;
            EXPECT_TRUE(script.snapshots()[i].cursorHidden());
        }
        EXPECT_TRUE(pageIs(page(), patternPage()));
        EXPECT_EQ(machine.video().cursorStart(), 7);
        EXPECT_EQ(machine.video().cursorEnd(), 8);
        EXPECT_EQ(handles.error, "");
    }
    // The cases share one machine, so a single check after the loop serves them all.
    EXPECT_EQ(machine.accessesOutsidePages(), 0u);
}

// A program may go on drawing after the pager: showFile itself shows the
// hardware cursor again, whether the file was shown to its end or a read
// failed, not the window's Screen when the window goes.
TEST_F(PagerTest, ShowFileShowsTheCursorAgainBeforeItReturns) {
    MemoryFileSystem files;
    files.contents = lines(1, 20);
    struct Case {
        const char* name;
        uint64_t failAt;
        ScrollWindow::ShowResult result;
    } cases[] = {{"shown to its end", MemoryFileSystem::kNeverFail, ScrollWindow::kShown},
                 {"a read that fails", 0, ScrollWindow::kReadFailed}};
    machine.setFiles(&files);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        files.failAt = c.failAt;
        script = ScriptedFrontEnd{};
        script.then(ScriptedFrontEnd::keys("a")).then(ScriptedFrontEnd::keys("b"));
        ScrollWindow window;
        ASSERT_EQ(window.showFile(files.name.c_str()), c.result);
        EXPECT_FALSE(now().cursorHidden());
        EXPECT_EQ(machine.video().cursorStart(), 7);
        EXPECT_EQ(machine.video().cursorEnd(), 8);
    }
    machine.setFiles(&hostFiles);
}

// One window shows file after file: a file it could not open leaves no
// error behind, and a file shown to its end leaves no end behind.
TEST_F(PagerTest, OneWindowShowsFileAfterFile) {
    TempFile first("the first file\n"), second("the second file\n");
    // Two steps for three calls: the file that cannot be opened must return without waiting for a
    // key.
    script.then(ScriptedFrontEnd::keys("a")).then(ScriptedFrontEnd::keys("b"));
    ScrollWindow window;
    EXPECT_EQ(window.showFile("/nonexistent/file.txt"), ScrollWindow::kOpenFailed);
    EXPECT_EQ(window.showFile(first.path()), ScrollWindow::kShown);
    EXPECT_EQ(window.showFile(second.path()), ScrollWindow::kShown);
    ASSERT_EQ(script.snapshots().size(), 2u);
    EXPECT_TRUE(pageIs(shot(0), expectedPage({"the first file"})));
    EXPECT_TRUE(pageIs(shot(1), expectedPage({"the second file"})));
}

// How the waits take keys and presses, on a file of three pages.
TEST_F(PagerTest, KeysAndLeftPressesTurnPages) {
    using S = ScriptedFrontEnd;
    // With 15 lines to a page, 31 lines make two full pages and a third with one line.
    const auto page1 = expectedPage(lineList(1, 15));
    const auto page2 = expectedPage(lineList(16, 30));
    const auto page3 = expectedPage({"line 31"});
    // Each inner list of `steps` arrives together in one pass of a wait, and `pages` holds what
    // was on show at each pass. Keys "ab" therefore give no snapshot of page 2: the b is already
    // waiting when that page is drawn. Right and middle presses give page 1 again, because the
    // wait goes on.
    struct Case {
        const char* name;
        std::vector<std::vector<S::Step>> steps;
        bool pressWhileDrawingPage1;
        std::vector<std::vector<uint8_t>> pages;
    } cases[] = {
        {"a cursor key turns one page",
         {{S::extendedKey(0x50)}, {S::extendedKey(0x48)}, {S::keys("\r")}},
         false,
         {page1, page2, page3}},
        {"a left click turns a page",
         {{S::click(0)}, {S::press(0)}, {S::keys(" ")}},
         false,
         {page1, page2, page3}},
        {"a press made while drawing ends the wait at once",
         {{S::keys("a")}, {S::keys("b")}},
         true,
         {page2, page3}},
        {"several presses turn one page",
         {{S::click(0), S::click(0), S::click(0)}, {S::keys("a")}, {S::keys("b")}},
         false,
         {page1, page2, page3}},
        {"two keys turn two pages", {{S::keys("ab")}, {S::keys("c")}}, false, {page1, page3}},
        {"a key and a press in one pass turn one page",
         {{S::keys("a"), S::click(0)}, {S::keys("b")}, {S::keys("c")}},
         false,
         {page1, page2, page3}},
        {"right and middle presses never turn",
         {{S::click(1), S::click(2)},
          {S::press(1)},
          {S::keys("a")},
          {S::keys("b")},
          {S::keys("c")}},
         false,
         {page1, page1, page1, page2, page3}},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        script = ScriptedFrontEnd{};
        machine.setFrontEnd(&script);
        // This click comes before the first wait, so page 1 is passed without a snapshot and the
        // case lists only pages 2 and 3.
        if (c.pressWhileDrawingPage1) script.whileDrawing({S::click(0)});
        for (auto& step : c.steps) script.then(step);
        try {
            ASSERT_EQ(show(lines(1, 31)), 0);
        } catch (const pc::virt::ScriptExhausted& e) {
            ADD_FAILURE() << e.what();
            continue;
        }
        ASSERT_EQ(script.snapshots().size(), c.pages.size());
        for (size_t i = 0; i < c.pages.size(); ++i) EXPECT_TRUE(pageIs(shot(i), c.pages[i])) << i;
        // No step left over means that the pager waited as often as expected, and an empty
        // keyboard means that it took each key it was sent.
        EXPECT_EQ(script.stepsLeft(), 0u);
        EXPECT_TRUE(machine.keyboard().empty());
        EXPECT_TRUE(pageIs(page(), patternPage()));
    }
}

TEST_F(PagerTest, WorksOnAMonochromeAdapter) {
    Machine mono(MachineConfig{Adapter::Monochrome, true});
    ScriptedFrontEnd monoScript;
    monoScript.then(ScriptedFrontEnd::keys("x"));
    mono.setFrontEnd(&monoScript);
    mono.setHandles(&handles);
    mono.setFiles(&hostFiles);
    Machine::install(&mono);
    TempFile file("mono\n");
    std::string name = file.path();
    std::vector<char*> argv = {const_cast<char*>("filepager"), name.data(), nullptr};
    EXPECT_EQ(filepagerMain(2, argv.data()), 0);
    ASSERT_EQ(monoScript.snapshots().size(), 1u);
    EXPECT_EQ(monoScript.snapshots()[0].row(5).substr(0, 6), " mono ");
    // The colour page was never touched.
    const uint8_t* colour = mono.memory().data() + 0xB8000;
    EXPECT_EQ(std::count(colour, colour + 4000, 0), 4000);
    Machine::install(&machine);
}

TEST_F(PagerTest, WrongArgumentCountDrawsNothingAndSaysHow) {
    for (auto args :
         {std::vector<std::string>{"filepager"}, std::vector<std::string>{"filepager", "a", "b"}}) {
        machine.clearLog();
        handles.error.clear();
        // Status 2 is for wrong usage; a file that cannot be opened or read gives 1.
        EXPECT_EQ(run(args), 2);
        EXPECT_EQ(handles.error, "usage: filepager FILE\n");
        EXPECT_TRUE(pageIs(page(), patternPage()));
        EXPECT_FALSE(machine.programDrew());
        EXPECT_TRUE(script.snapshots().empty());
        // The window was still built: the driver reset, the cursor set to 7-8.
        auto mouse = requests(0x33);
        ASSERT_FALSE(mouse.empty());
        EXPECT_EQ(mouse[0].in.ax, 0);
        EXPECT_EQ(machine.video().cursorStart(), 7);
        EXPECT_EQ(machine.video().cursorEnd(), 8);
    }
}

TEST_F(PagerTest, AFileThatCannotBeOpenedDrawsNothingAndSaysWhy) {
    // Linux lets a directory be opened for reading and fails only the read, yet /tmp must be
    // reported as a file that cannot be opened, before anything is drawn. No steps are queued, so
    // none of these cases may wait for a key.
    struct Case {
        std::string path, reason;
    } cases[] = {{"/nonexistent/file.txt", "No such file or directory"},
                 {"/tmp", "Is a directory"},
                 // The kernel lets no one read this one, root included.
                 {"/proc/sys/vm/drop_caches", "Permission denied"}};
    for (const Case& c : cases) {
        handles.error.clear();
        EXPECT_EQ(run({"filepager", c.path}), 1);
        EXPECT_EQ(handles.error, "filepager: cannot open " + c.path + ": " + c.reason + "\n");
        EXPECT_FALSE(machine.programDrew());
        EXPECT_TRUE(script.snapshots().empty());
    }
}

TEST_F(PagerTest, AReadErrorEndsTheDisplayThenIsReported) {
    MemoryFileSystem files;
    for (int i = 1; i <= 400; ++i) files.contents += std::string(9, 'x') + "\n";  // 10 bytes a line
    files.chunks = {200};  // the first read brings 20 lines, the second fails
    files.failAt = 200;
    machine.setFiles(&files);
    script.then(ScriptedFrontEnd::keys("a")).then(ScriptedFrontEnd::keys("b"));
    EXPECT_EQ(run({"filepager", files.name}), 1);
    machine.setFiles(&hostFiles);
    EXPECT_TRUE(files.failureHappened);
    EXPECT_EQ(files.closes, 1);
    EXPECT_EQ(handles.error, "filepager: error reading FILE.TXT: Input/output error\n");
    // The page that meets the error is the last: lines 16-20 of 10 bytes each.
    ASSERT_EQ(script.snapshots().size(), 2u);
    std::vector<std::string> tail(5, std::string(9, 'x'));
    EXPECT_TRUE(pageIs(shot(1), expectedPage(tail)));
    EXPECT_EQ(script.stepsLeft(), 0u);
    EXPECT_TRUE(pageIs(page(), patternPage()));
    EXPECT_EQ(machine.video().cursorStart(), 7);
}

}  // namespace
}  // namespace testing_pc
