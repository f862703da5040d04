// Every way a DOS program ends puts the machine back: Ctrl-C and
// Ctrl-Break (played by LAUNCH.COM as DOS and the BIOS raise them, since
// DOSBox takes Ctrl-C for a key), a critical error, too little memory, and
// the ordinary end with output still held.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "myscr/screendemo.h"
#include "tests/dos/dos_fixture.h"
#include "tests/dos/dosbox_runner.h"
#include "tests/dos/snapshot.h"

namespace dostest {
namespace {

// What a case leaves: the page and cursor as at the start (`Restored`), or
// as at the start with DOS's "^C" echo on the console, which a program that
// never drew leaves as it leaves its own output (`Echoed`).
enum class After { Restored, Echoed };

struct BreakCase {
    Launch launch;
    const char* what;
    After after;
    bool draws;  // shows a page before the break
};

// The cursor starts at row 24 where the echo's line end scrolls the whole
// page, except for mousedemo, whose page the test predicts. Keys follow a
// Ctrl-C typed at the keyboard, so that a program which took it for a key
// still comes to its end.
const BreakCase kBreakCases[] = {
    {{"FC", "/C:2", "FILEPAGE.COM", "MANY.TXT"},
     "filepager, Ctrl-C at the second page",
     After::Restored,
     true},
    {{"FB", "/B:3", "FILEPAGE.COM", "MANY.TXT"},
     "filepager, Ctrl-Break at the second page",
     After::Restored,
     true},
    {{"FK", "/K:x^xxxxxxxx", "FILEPAGE.COM", "MANY.TXT", true},
     "filepager, Ctrl-C read as a key",
     After::Restored,
     true},
    {{"MC", "/C:1 /K:q", "MOUDEMO.COM", "", true, 10, 0},
     "mousedemo, Ctrl-C",
     After::Echoed,
     false},
    {{"MB", "/B:1 /K:q", "MOUDEMO.COM", "", true, 10, 0},
     "mousedemo, Ctrl-Break",
     After::Restored,
     false},
    {{"SK", "/K:x^xx", "SCRDEMO.COM", "", true},
     "screendemo, Ctrl-C read as a key",
     After::Restored,
     true},
    {{"SB", "/B:2", "SCRDEMO.COM", ""},
     "screendemo, Ctrl-Break at the second step",
     After::Restored,
     true},
    {{"TH", "/K:^x", "DOSTOOL.COM", "HIDEWAIT", true},
     "a program that only hid the cursor, Ctrl-C",
     After::Restored,
     false},
};

bool showsPrompt(const Snapshot& shot) {
    for (int r = 0; r < 25; ++r) {
        if (row(shot, r).find("Abort, Retry") != std::string::npos) return true;
    }
    return false;
}

// A DOSBox machine, and the mode its BIOS reports when not its own: 60h, a
// mode of the monochrome page that DOSBox has not, written into the BIOS's
// mode byte.
struct Display {
    const char* name;
    const char* machine;
    const char* mode;  // DOSTOOL MODE's hex, or nullptr
};

void PrintTo(const Display& d, std::ostream* out) { *out << d.name; }

class BreakAndCriticalError : public DosTest, public ::testing::WithParamInterface<Display> {};

TEST_P(BreakAndCriticalError, PutTheScreenTheMouseAndTheVectorsBack) {
    const Display& display = GetParam();
    DosRun r = batchRun(display.machine);
    if (display.mode != nullptr) r.before.push_back(std::string("DOSTOOL MODE ") + display.mode);
    r.files["MANY.TXT"] = manyPages();
    for (const BreakCase& c : kBreakCases) addLaunch(r, c.launch);
    // The second read fails (the first page needs two), then the open.
    addLaunch(r, {"ER", "/E:3", "FILEPAGE.COM", "MANY.TXT"});
    addLaunch(r, {"EO", "/E:1", "FILEPAGE.COM", "MANY.TXT"});
    // DOS before 3.1 turns Fail into Abort, which ends the program as Ctrl-C.
    addLaunch(r, {"EA", "/E:3 /F:1", "FILEPAGE.COM", "MANY.TXT"});
    // Ctrl-2's scan code is 03h: the second byte of an extended key, no Ctrl-C.
    addLaunch(r, {"FX", "/K:~xxxxxxx", "FILEPAGE.COM", "MANY.TXT", true});
    DosResult dos = run(r);
    std::vector<MemoryBlock> chain = memoryChain(dos, "M0.BIN");
    ASSERT_TRUE(soundChain(chain));

    for (const BreakCase& c : kBreakCases) {
        SCOPED_TRACE(c.what);
        Launched l = readLaunch(dos, c.launch.tag);
        EXPECT_EQ(l.result, "130 0") << "status 130, ended by the program";
        EXPECT_EQ(l.errors, "");
        ASSERT_EQ(l.before.size(), kSnapshotBytes);
        if (display.mode != nullptr) {
            EXPECT_EQ(l.before[kModeAt], std::stoi(display.mode, nullptr, 16)) << "the mode run in";
        }
        Snapshot expected = l.before;
        if (c.after == After::Echoed) {
            int at = (c.launch.cursorRow * 80 + c.launch.cursorColumn) * 2;
            expected[at] = '^';
            expected[at + 2] = 'C';
            expected[kCursorColAt] = 0;
            expected[kCursorRowAt] = static_cast<uint8_t>(c.launch.cursorRow + 1);
        }
        // Page, mode, cursor position and shape, and no mouse pointer.
        EXPECT_TRUE(sameSnapshot(l.after, expected));
        if (c.draws) {
            ASSERT_GE(l.waits.size(), 1u);
            EXPECT_FALSE(sameSnapshot(l.waits[0], l.before)) << "the program drew before the break";
        }
        EXPECT_EQ(l.changedVectors, std::vector<int>{});
        EXPECT_EQ(l.chain, chain);
    }

    Launched read = readLaunch(dos, "ER");
    EXPECT_EQ(read.result, "1 0");
    EXPECT_EQ(read.errors, "filepager: error reading MANY.TXT: drive not ready\r\n");
    ASSERT_GE(read.waits.size(), 1u) << "the page read so far is shown";
    for (const Snapshot& shot : read.waits) EXPECT_FALSE(showsPrompt(shot));
    // The pager's own end: rows 0-23 back and the cursor shown on lines 7-8.
    Snapshot shown = read.before;
    shown[kCursorEndAt] = 8;
    shown[kCursorStartAt] = 7;
    EXPECT_TRUE(sameSnapshot(read.after, shown));
    EXPECT_EQ(read.changedVectors, std::vector<int>{});
    EXPECT_EQ(read.chain, chain);

    Launched open = readLaunch(dos, "EO");
    EXPECT_EQ(open.result, "1 0");
    EXPECT_EQ(open.errors, "filepager: cannot open MANY.TXT: drive not ready\r\n");
    EXPECT_TRUE(open.waits.empty());
    EXPECT_TRUE(sameSnapshot(open.after, shown));

    Launched extended = readLaunch(dos, "FX");
    EXPECT_EQ(extended.result, "0 0") << "every page shown, the extended key turning one";
    EXPECT_EQ(extended.waits.size(), 8u) << "seven pages, the extended key read as two bytes";
    EXPECT_TRUE(sameSnapshot(extended.after, shown));

    Launched aborted = readLaunch(dos, "EA");
    EXPECT_EQ(aborted.result, "130 0");
    EXPECT_EQ(aborted.errors, "");
    EXPECT_TRUE(sameSnapshot(aborted.after, aborted.before));
    EXPECT_EQ(aborted.changedVectors, std::vector<int>{});
}

const Display kDisplays[] = {
    {"svga_s3", "svga_s3", nullptr},
    {"hercules", "hercules", nullptr},
    {"hercules_mode60h", "hercules", "60"},
};
INSTANTIATE_TEST_SUITE_P(ColourAndHercules, BreakAndCriticalError, ::testing::ValuesIn(kDisplays),
                         [](const auto& info) { return std::string(info.param.name); });

// Each program in blocks of about 1 KiB more at each step: it runs, or it
// says that the memory is too little; DOS's chain is whole afterwards
// either way, and a run that went to its end left the page it should.
struct MemorySweep {
    const char* program;
    const char* name;
    const char* args;
    int fromKib;
    int toKib;
};

const MemorySweep kMemorySweeps[] = {
    {"FILEPAGE.COM", "filepager", "MANY.TXT", 9, 28},
    {"SCRDEMO.COM", "screendemo", "", 5, 20},
    {"MOUDEMO.COM", "mousedemo", "", 5, 20},
};

TEST_F(DosTest, LowMemoryRunsOrSaysSoAndLeavesDosMemoryWhole) {
    DosRun r = batchRun("svga_s3");
    r.files["MANY.TXT"] = manyPages();
    for (const MemorySweep& m : kMemorySweeps) {
        for (int kib = m.fromKib; kib <= m.toKib; ++kib) {
            addLaunch(r, {std::string(1, m.program[0]) + std::to_string(kib),
                          "/M:" + std::to_string(kib), m.program, m.args, false, 0, 0});
        }
    }
    // A plain new that finds no memory ends the program, as a failed one
    // in C++ does, but with the screen put back and a message.
    addLaunch(r, {"NEW", "", "DOSTOOL.COM", "EXHAUST"});
    DosResult dos = run(r);
    std::vector<MemoryBlock> chain = memoryChain(dos, "M0.BIN");
    ASSERT_TRUE(soundChain(chain));
    Launched exhausted = readLaunch(dos, "NEW");
    EXPECT_EQ(exhausted.result, "1 0");
    EXPECT_EQ(exhausted.errors, "program: not enough memory\r\n");
    EXPECT_TRUE(sameSnapshot(exhausted.after, exhausted.before));
    EXPECT_EQ(exhausted.chain, chain);
    EmulatedRun demo = runEmulated(onAdapter(false), screendemoMain, {"screendemo"}, r.keys);
    for (const MemorySweep& m : kMemorySweeps) {
        int ran = 0, refused = 0;
        for (int kib = m.fromKib; kib <= m.toKib; ++kib) {
            SCOPED_TRACE(std::string(m.name) + " in " + std::to_string(kib) + " KiB");
            Launched l = readLaunch(dos, std::string(1, m.program[0]) + std::to_string(kib));
            size_t image = hostFile(dosProgram(m.program)).size();
            if (l.result == "exec 8") {
                // DOS itself found no room for the file and its PSP.
                EXPECT_LT(static_cast<size_t>(kib) * 1024, image + 1024);
            } else if (l.result == "1 0") {
                EXPECT_EQ(l.errors, std::string(m.name) + ": not enough memory\r\n");
                EXPECT_EQ(ran, 0) << "refused in more memory than it ran in";
                ++refused;
            } else {
                EXPECT_EQ(l.result, "0 0");
                EXPECT_EQ(l.errors, "");
                ASSERT_EQ(l.before.size(), kSnapshotBytes);
                Snapshot expected = l.before;
                if (m.program[0] == 'F') {
                    expected[kCursorEndAt] = 8;
                    expected[kCursorStartAt] = 7;
                } else if (m.program[0] == 'S') {
                    expected = demo.final;
                }
                EXPECT_TRUE(sameSnapshot(l.after, expected));
                ++ran;
            }
            EXPECT_TRUE(soundChain(l.chain));
            EXPECT_EQ(l.chain, chain) << "DOS's memory blocks";
            EXPECT_EQ(l.changedVectors, std::vector<int>{});
        }
        EXPECT_GE(ran, 2) << m.name;
        EXPECT_GE(refused, 2) << m.name;
    }
}

// Only a Ctrl-C typed at the keyboard ends a program: from a redirected
// file it is a key like any other, and each one turns a page.
TEST_F(DosTest, ACtrlCFromARedirectedFileIsAKey) {
    DosRun r = launched(false, "FILEPAGE.COM", {"MANY.TXT"}, std::string(40, '\x03'));
    r.files["MANY.TXT"] = manyPages();
    DosResult dos = run(r);
    EXPECT_EQ(dos.status, 0);
    EXPECT_EQ(appendedSnapshots(dos, "W.BIN").size(), 7u) << "100 lines, 15 to a page";
}

// A program that never flushes: what it printed is written at its end.
TEST_F(DosTest, TheEndWritesWhatStandardOutputStillHolds) {
    DosResult dos = run({false, dosTool("DOSTOOL.COM"), {"TAIL"}, "", {}, {}, {}});
    EXPECT_EQ(dos.status, 0);
    EXPECT_EQ(dos.text("STDOUT.TXT"),
              "line 1, held until the exit\r\nline 2, held until the exit\r\n"
              "line 3, held until the exit\r\nand no line feed");
}

}  // namespace
}  // namespace dostest
