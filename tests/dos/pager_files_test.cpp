// What FILEPAGE.COM is given on a DOS machine besides a plain text file:
// devices, folders and drives by name, no mouse driver, and a file of
// thousands of pages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "myscrll/myscrll.h"
#include "tests/dos/dos_fixture.h"
#include "tests/dos/dosbox_runner.h"
#include "tests/dos/snapshot.h"

namespace dostest {
namespace {

struct NamedFile {
    const char* tag;
    const char* name;
    const char* message;  // after "filepager: ", or "" when it shows the file
};

// A device opens as a file does, but is no text that ends: NUL gives
// endless zero bytes in DOSBox, CON waits for the keys the pager wants too.
// DOSBox has no CLOCK$ device (nor AUX), so that name is a file it cannot
// find.
const NamedFile kNamedFiles[] = {
    {"D1", "NUL", "cannot open NUL: not a file"},
    {"D2", "NUL.TXT", "cannot open NUL.TXT: not a file"},
    {"D3", "CON", "cannot open CON: not a file"},
    {"D4", "C:\\NUL", "cannot open C:\\NUL: not a file"},
    {"D5", "CLOCK$", "cannot open CLOCK$: file not found"},
    {"D6", "LPT1", "cannot open LPT1: not a file"},
    {"D7", "PRN", "cannot open PRN: not a file"},
    {"P1", "SUB", "cannot open SUB: access denied"},
    {"P2", "SUB\\NONE.TXT", "cannot open SUB\\NONE.TXT: file not found"},
    {"P3", "Q:\\X.TXT", "cannot open Q:\\X.TXT: path not found"},
    {"P4", "SUB\\INNER.TXT", ""},
};

TEST_F(DosTest, DevicesFoldersAndDrivesByName) {
    DosRun r = batchRun("svga_s3");
    r.files["SUB/INNER.TXT"] = "inside a folder\r\n";
    for (const NamedFile& f : kNamedFiles) addLaunch(r, {f.tag, "", "FILEPAGE.COM", f.name});
    DosResult dos = run(r);
    for (const NamedFile& f : kNamedFiles) {
        SCOPED_TRACE(f.name);
        Launched l = readLaunch(dos, f.tag);
        ASSERT_EQ(l.before.size(), kSnapshotBytes);
        if (*f.message == '\0') {
            EXPECT_EQ(l.result, "0 0");
            ASSERT_EQ(l.waits.size(), 1u);
            EXPECT_EQ(row(l.waits[0], 5).substr(1, 15), "inside a folder");
            continue;
        }
        EXPECT_EQ(l.result, "1 0");
        EXPECT_EQ(l.errors, "filepager: " + std::string(f.message) + "\r\n");
        EXPECT_TRUE(l.waits.empty()) << "nothing is shown";
        // The Screen is made before the file is opened: the cursor is on
        // lines 7-8, and the page as it was.
        Snapshot expected = l.before;
        expected[kCursorEndAt] = 8;
        expected[kCursorStartAt] = 7;
        EXPECT_TRUE(sameSnapshot(l.after, expected));
    }
}

// The driver's vector empty, then pointing at a bare IRET: the pages turn on
// keys all the same, as on the emulated PC without a driver.
TEST_F(DosTest, FilepageRunsWithoutAMouseDriver) {
    DosRun r = batchRun("svga_s3");
    r.files["MANY.TXT"] = manyPages();
    r.before.push_back("DOSTOOL NOMOUSE");
    addLaunch(r, {"NE", "", "FILEPAGE.COM", "MANY.TXT", false, 0, 0});
    r.before.push_back("DOSTOOL IRETMOUSE");
    addLaunch(r, {"NI", "", "FILEPAGE.COM", "MANY.TXT", false, 0, 0});
    DosResult dos = run(r);
    EmulatedRun emulated =
        runEmulated(onAdapter(false, false), filepagerMain,
                    {"filepager", (folder.path() / "MANY.TXT").string()}, std::string(200, ' '));
    for (const char* tag : {"NE", "NI"}) {
        SCOPED_TRACE(tag);
        Launched l = readLaunch(dos, tag);
        EXPECT_EQ(l.result, "0 0");
        ASSERT_EQ(l.waits.size(), 7u);
        ASSERT_EQ(emulated.waits.size(), 7u);
        for (size_t i = 0; i < l.waits.size(); ++i) {
            EXPECT_TRUE(sameSnapshot(l.waits[i], emulated.waits[i])) << "page " << i + 1;
        }
        EXPECT_TRUE(sameSnapshot(l.after, emulated.final));
    }
}

// 30,000 lines, every page photographed and compared, the last included.
std::string thousandsOfPages() {
    std::string text;
    for (int n = 1; n <= 30000; ++n) {
        text += "line " + std::to_string(n);
        if (n % 7 == 0) text += std::string(static_cast<size_t>(n % 97), '-');
        text += n % 3 == 0 ? "\n" : "\r\n";
    }
    return text;
}

TEST_F(DosTest, FilepageShowsAFileOfThousandsOfPagesToItsEnd) {
    const std::string keys(2100, ' ');
    DosRun r = launched(false, "FILEPAGE.COM", {"BIG.TXT"}, keys);
    r.files["BIG.TXT"] = thousandsOfPages();
    r.timeout = 120;
    DosResult dos = run(r);
    EmulatedRun emulated = runEmulated(onAdapter(false), filepagerMain,
                                       {"filepager", (folder.path() / "BIG.TXT").string()}, keys);
    EXPECT_EQ(dos.status, 0);
    std::vector<Snapshot> pages = appendedSnapshots(dos, "W.BIN");
    // 2,000 full pages, then the blank one on which the end is found.
    ASSERT_EQ(pages.size(), 2001u);
    ASSERT_EQ(emulated.waits.size(), 2001u);
    int differing = 0;
    for (size_t i = 0; i < pages.size() && differing < 3; ++i) {
        ::testing::AssertionResult same = sameSnapshot(pages[i], emulated.waits[i]);
        if (!same) {
            ++differing;
            ADD_FAILURE() << "page " << i + 1 << same.message();
        }
    }
    EXPECT_EQ(row(pages[1999], 19).substr(1, 10), "line 30000");
    EXPECT_TRUE(sameSnapshot(dos.bytes("FINAL.BIN"), emulated.final));
}

}  // namespace
}  // namespace dostest
