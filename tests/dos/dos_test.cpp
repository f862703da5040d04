// The DOS programs in DOSBox against the same code on the emulated PC: the
// same start, the same requests, the same page and cursor at each wait.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "console/console.h"
#include "console/program_options.h"
#include "mymou/mousedemo.h"
#include "myscr/myscr.h"
#include "myscr/screendemo.h"
#include "myscrll/myscrll.h"
#include "pc/virtual/captured_handles.h"
#include "pc/virtual/machine.h"
#include "tests/dos/dos_fixture.h"
#include "tests/dos/dosbox_runner.h"
#include "tests/dos/print_table.h"
#include "tests/dos/screen_table.h"
#include "tests/dos/snapshot.h"

namespace dostest {
namespace {

using pc::virt::Adapter;
using pc::virt::Machine;
using pc::virt::MachineConfig;

// --- The Screen table --------------------------------------------------

std::vector<Snapshot>* tableShots = nullptr;
// The callback takes no context, so the destination is passed through `tableShots`, which must
// point at a live vector before the first call. The checkpoint number is ignored: a snapshot's
// place in the vector is what pairs it with DOSTOOL's numbered file.
void recordCheckpoint(int) { tableShots->push_back(snapshotNow()); }

class ScreenTable : public DosTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ScreenTable, EveryCheckpointMatchesTheEmulatedPc) {
    bool mono = GetParam();
    DosResult dos = run({mono, dosTool("DOSTOOL.COM"), {"TABLE", "T"}, "", {}, {}, {}});
    ASSERT_EQ(dos.status, 0);

    Machine machine(onAdapter(mono));
    // The table's code reaches the emulated PC through the installed machine, so it has to be in
    // place before the start page is painted and taken out before `machine` goes out of scope.
    Machine::install(&machine);
    std::vector<Snapshot> emulated;
    tableShots = &emulated;
    paintStartPage();
    {
        // The Screen lives in a block of its own so that its destructor has run before the last
        // snapshot, which records the page it leaves behind.
        Screen screen;
        runScreenTable(screen, recordCheckpoint);
    }
    recordCheckpoint(0);
    Machine::install(nullptr);

    std::vector<Snapshot> shots = numberedSnapshots(dos, "T");
    ASSERT_EQ(shots.size(), emulated.size());
    // Comparing the two counts alone would pass if both sides stopped early at the same place. The
    // extra one is the snapshot taken once the Screen is gone.
    ASSERT_EQ(shots.size(), static_cast<size_t>(kScreenTableCheckpoints + 1));
    for (size_t i = 0; i < shots.size(); ++i) {
        EXPECT_TRUE(sameSnapshot(shots[i], emulated[i])) << "at checkpoint " << i + 1;
    }
    // BIOS mode 7 is monochrome text and 3 is 80-column colour text, so this shows that DOSBox ran
    // on the adapter asked for.
    EXPECT_EQ(shots.back()[kModeAt], mono ? 7 : 3);
}

INSTANTIATE_TEST_SUITE_P(BothAdapters, ScreenTable, ::testing::Bool(),
                         [](const auto& info) { return adapterName(info.param); });

// --- The pager's pages, FILEPAGE.COM photographed at each wait ----------

struct PagerFile {
    const char* name;  // 8.3, for DOS
    std::string contents;
    bool mono;
};

std::string numberedLines(int count, const char* ending) {
    std::string text;
    for (int n = 1; n <= count; ++n) text += "line " + std::to_string(n) + ending;
    return text;
}

std::string longLines() {
    std::string text;
    // Lengths sit just below, at and above 60 and 80, then go far beyond. The letters start at the
    // length modulo 26, so the line of 59 begins with 'h' (59 % 26 = 7) and the line of 60 with
    // 'i'; a character lost or repeated shifts the letters after it.
    for (int length : {59, 60, 61, 79, 80, 81, 200, 600}) {
        std::string line;
        for (int i = 0; i < length; ++i) line += static_cast<char>('a' + (i + length) % 26);
        text += line + "\r\n";
    }
    return text + "after the long ones\r\n";
}

std::string highBytes() {
    std::string text = "\xFF\xFE\xFD high bytes \xB0\xB1\xB2\xDB\r\n\xFF\r\n";
    for (int b = 0x80; b <= 0xFF; ++b) {
        text += static_cast<char>(b);
        // Breaks fall after 150, 200 and 250, so the bytes from 0x80 come in lines of 23, 50, 50
        // and 5 characters, none longer than a row.
        if (b % 50 == 0) text += "\r\n";
    }
    return text + "\r\n";
}

// The text with NULs is built with an explicit length, because a std::string made from a bare
// literal ends at its first NUL. The literal with the 0x1A mark is split because a hex escape
// takes in the hex digits that follow it, and the 'a' of "after" is one. With 15 lines to a page,
// LINES15.TXT fills one page exactly and LINES16.TXT has one line more.
const PagerFile kPagerFiles[] = {
    {"CRLF.TXT", numberedLines(20, "\r\n"), false},
    {"LF.TXT", numberedLines(20, "\n"), false},
    {"EOFMARK.TXT",
     "before the mark\r\nsecond\r\nthird\x1A"
     "after the mark\r\nmore\r\n",
     false},
    {"NULS.TXT", std::string("a\0b\r\n\0starts with NUL\r\nends with NUL\0\r\nplain\r\n", 44),
     false},
    {"HIGH.TXT", highBytes(), false},
    {"LONG.TXT", longLines(), false},
    {"LINES15.TXT", numberedLines(15, "\r\n"), false},
    {"LINES16.TXT", numberedLines(16, "\r\n"), false},
    {"NOEOL.TXT", "no line feed at the end", false},
    {"EMPTY.TXT", "", false},
    {"MANY.TXT", manyPages(), false},
    {"MANY.TXT", manyPages(), true},
};

void PrintTo(const PagerFile& file, std::ostream* out) {
    *out << file.name << (file.mono ? " on Hercules" : "");
}

class PagerPages : public DosTest, public ::testing::WithParamInterface<PagerFile> {};

TEST_P(PagerPages, EachPageMatchesTheEmulatedPc) {
    const PagerFile& file = GetParam();
    const std::string keys(40, ' ');
    DosRun r = launched(file.mono, "FILEPAGE.COM", {file.name}, keys);
    r.files[file.name] = file.contents;
    DosResult dos = run(r);
    // The emulated pager opens the same file in `folder`, which only the DOS run can have filled,
    // so that run has to come first.
    EmulatedRun emulated = runEmulated(onAdapter(file.mono), filepagerMain,
                                       {"filepager", (folder.path() / file.name).string()}, keys);
    EXPECT_EQ(dos.status, 0);
    EXPECT_EQ(emulated.status, 0);
    std::vector<Snapshot> pages = appendedSnapshots(dos, "W.BIN");
    ASSERT_EQ(pages.size(), emulated.waits.size()) << "pages shown";
    for (size_t i = 0; i < pages.size(); ++i) {
        EXPECT_TRUE(sameSnapshot(pages[i], emulated.waits[i])) << "page " << i + 1;
    }
    EXPECT_TRUE(sameSnapshot(dos.bytes("FINAL.BIN"), emulated.final)) << "after the pager";
}

INSTANTIATE_TEST_SUITE_P(EdgeCases, PagerPages, ::testing::ValuesIn(kPagerFiles),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // extension goes with its dot. The suffix keeps the two MANY.TXT
                             // cases apart: they become MANY and MANY_Hercules.
                             std::string name = info.param.name;
                             name = name.substr(0, name.find('.'));
                             return name + (info.param.mono ? "_Hercules" : "");
                         });

// --- FILEPAGE.COM end to end ---------------------------------------------

// The real program on its own, and under LAUNCH.COM to see its pages too.
class FilepageCom : public DosTest, public ::testing::WithParamInterface<std::tuple<bool, bool>> {};

TEST_P(FilepageCom, ShowsEveryPageAndPutsTheScreenBack) {
    auto [mono, watched] = GetParam();
    const std::string keys(40, ' ');
    // launched() has LAUNCH.COM run the pager and photograph its waits into W.BIN; the plain run
    // starts the program directly and paints the start page with its own command.
    DosRun request = watched ? launched(mono, "FILEPAGE.COM", {"MANY.TXT"}, keys)
                             : DosRun{mono, dosProgram("FILEPAGE.COM"), {"MANY.TXT"},
                                      keys, {"DOSTOOL PAINT"},          {},
                                      {}};
    // Appended so that it runs after the paint: BEFORE.BIN has to hold the start page that the
    // pager is about to cover.
    request.before.push_back("DOSTOOL DUMP BEFORE.BIN");
    request.after = {"DOSTOOL DUMP AFTER.BIN"};
    request.files["MANY.TXT"] = manyPages();
    DosResult dos = run(request);
    EXPECT_EQ(dos.status, 0);
    EXPECT_EQ(dos.text("STDOUT.TXT"), "");
    if (watched) {
        EmulatedRun emulated =
            runEmulated(onAdapter(mono), filepagerMain,
                        {"filepager", (folder.path() / "MANY.TXT").string()}, keys);
        std::vector<Snapshot> pages = appendedSnapshots(dos, "W.BIN");
        // Six full pages take 90 of the 100 lines and the seventh shows the last 10.
        ASSERT_EQ(pages.size(), 7u) << "100 lines, 15 to a page";
        ASSERT_EQ(pages.size(), emulated.waits.size());
        for (size_t i = 0; i < pages.size(); ++i) {
            EXPECT_TRUE(sameSnapshot(pages[i], emulated.waits[i])) << "page " << i + 1;
        }
    }
    Snapshot before = dos.bytes("BEFORE.BIN");
    Snapshot after = dos.bytes("AFTER.BIN");
    ASSERT_EQ(before.size(), kSnapshotBytes);
    ASSERT_EQ(after.size(), kSnapshotBytes);
    // Text goes row by row, so a failure names its row. The std::equal after it covers 24 rows of
    // 160 bytes, a character and an attribute for each of 80 cells, and relies on the size checks
    // above, having no end for its second range. Row 24 is left out of both.
    for (int r = 0; r < 24; ++r) EXPECT_EQ(row(after, r), row(before, r)) << "row " << r;
    EXPECT_TRUE(std::equal(before.begin(), before.begin() + 24 * 160, after.begin()))
        << "attributes of rows 0-23";
    EXPECT_EQ(after[kCursorStartAt], 7) << "the cursor shows again, on scan lines 7-8";
    EXPECT_EQ(after[kCursorEndAt], 8);
    EXPECT_EQ(after[kModeAt], mono ? 7 : 3);
}

INSTANTIATE_TEST_SUITE_P(BothAdapters, FilepageCom,
                         ::testing::Combine(::testing::Bool(), ::testing::Bool()),
                         [](const auto& info) {
                             return std::string(adapterName(std::get<0>(info.param))) +
                                    (std::get<1>(info.param) ? "_Launched" : "");
                         });

// Errors go to standard error, which DOS leaves on the console when standard
// output is redirected: the message is on the page, and STDOUT.TXT empty.
struct FailingStart {
    const char* name;
    std::vector<std::string> args;
    const char* message;
    int status;
};

const FailingStart kFailingStarts[] = {
    {"NoArgument", {}, "usage: filepager FILE", 2},
    {"TwoArguments", {"A.TXT", "B.TXT"}, "usage: filepager FILE", 2},
    {"MissingFile", {"NOSUCH.TXT"}, "filepager: cannot open NOSUCH.TXT: file not found", 1},
    {"MissingFolder", {"NODIR\\X.TXT"}, "filepager: cannot open NODIR\\X.TXT: path not found", 1},
    // Names in messages: the code page's letters as they are (DOSBox takes
    // none in a name), a backslash doubled only where a digit follows it.
    {"CodePageName", {"CAF\x90.TXT"}, "filepager: cannot open CAF\x90.TXT: path not found", 1},
    {"FolderStartingWithADigit",
     {"NODIR\\1.TXT"},
     "filepager: cannot open NODIR\\\\1.TXT: path not found",
     1},
};

void PrintTo(const FailingStart& start, std::ostream* out) { *out << start.name; }

class FilepageComFailure : public DosTest, public ::testing::WithParamInterface<FailingStart> {};

TEST_P(FilepageComFailure, SaysWhyOnStandardErrorWithItsStatus) {
    const FailingStart& start = GetParam();
    DosResult dos = run({false,
                         dosProgram("FILEPAGE.COM"),
                         start.args,
                         std::string(8, ' '),
                         {"DOSTOOL PAINT"},
                         {"DOSTOOL DUMP AFTER.BIN"},
                         {}});
    EXPECT_EQ(dos.status, start.status);
    EXPECT_EQ(dos.text("STDOUT.TXT"), "");
    Snapshot after = dos.bytes("AFTER.BIN");
    ASSERT_EQ(after.size(), kSnapshotBytes);
    // The start page has the cursor at the top left, so the message is the
    // start of row 0, and its line end took the cursor to the next row.
    std::string message = start.message;
    EXPECT_EQ(row(after, 0).substr(0, message.size()), message);
    EXPECT_EQ(after[kCursorRowAt], 1);
    EXPECT_EQ(after[kCursorColAt], 0);
}

INSTANTIATE_TEST_SUITE_P(Starts, FilepageComFailure, ::testing::ValuesIn(kFailingStarts),
                         [](const auto& info) { return std::string(info.param.name); });

// --- The options: /? and --help, --version -----------------------------------

// What an entry prints on standard output on the emulated PC, with DOS's
// line ends.
std::string emulatedOutput(int (*entry)(int, char*[]), std::vector<std::string> args) {
    Machine machine;
    pc::virt::CapturedHandles handles;
    handles.device = false;
    machine.setHandles(&handles);
    Machine::install(&machine);
    resetOutput();
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    int status = entry(static_cast<int>(args.size()), argv.data());
    flushOutput();
    Machine::install(nullptr);
    std::string output;
    for (char c : handles.output) output += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return status == 0 ? output : "status " + std::to_string(status);
}

// DOS's own way of asking, /?, and --help give the usage on standard output
// and nothing on the page; --version the name and version.
TEST_F(DosTest, SlashQuestionMarkAndHelpPrintTheUsage) {
    DosRun r{false,
             dosProgram("FILEPAGE.COM"),
             {"/?"},
             "",
             {"DOSTOOL PAINT"},
             {"DOSTOOL DUMP AFTER.BIN", "FILEPAGE --help >FH.TXT", "SCRDEMO /? >SH.TXT",
              "MOUDEMO --help >MH.TXT", "MOUDEMO --version >MV.TXT"},
             {}};
    for (const char* program : {"SCRDEMO.COM", "MOUDEMO.COM"}) {
        r.files[program] = hostFile(dosProgram(program));
    }
    DosResult dos = run(r);
    EXPECT_EQ(dos.status, 0);
    std::string filepagerUsage = emulatedOutput(filepagerMain, {"filepager", "--help"});
    ASSERT_EQ(filepagerUsage.rfind("usage: filepager", 0), 0u) << filepagerUsage;
    EXPECT_EQ(dos.text("STDOUT.TXT"), filepagerUsage);
    EXPECT_EQ(dos.text("FH.TXT"), filepagerUsage);
    EXPECT_EQ(dos.text("SH.TXT"), emulatedOutput(screendemoMain, {"screendemo", "--help"}));
    EXPECT_EQ(dos.text("MH.TXT"), emulatedOutput(mousedemoMain, {"mousedemo", "--help"}));
    EXPECT_EQ(dos.text("MV.TXT"), "mousedemo " TEXTMODE_VERSION "\r\n");
    // The painted page is untouched: nothing was drawn, nothing written on it.
    Snapshot after = dos.bytes("AFTER.BIN");
    ASSERT_EQ(after.size(), kSnapshotBytes);
    EXPECT_EQ(after[kCursorRowAt], 0);
    EXPECT_EQ(after[kCursorColAt], 0);
}

// --- Formatted output and the standard handles ---------------------------

TEST_F(DosTest, FormattedOutputMatchesTheEmulatedPcWithDosLineEnds) {
    // ISDEVICE is run once with its standard output redirected and once without, and each answer
    // goes to a file of its own; the last two checks expect "file" and then "device".
    DosResult dos = run({false,
                         dosTool("DOSTOOL.COM"),
                         {"PRINT"},
                         "",
                         {"DOSTOOL PAINT", "DOSTOOL ISDEVICE ASFILE.TXT >REDIR.TXT"},
                         {"DOSTOOL DUMP AFTER.BIN", "DOSTOOL ISDEVICE ASDEVICE.TXT"},
                         {}});
    EXPECT_EQ(dos.status, 0);

    Machine machine;
    pc::virt::CapturedHandles handles;
    // The DOS run's standard output ends up in STDOUT.TXT, so the emulated handles must pass for a
    // file too, or the two sides would not start alike.
    handles.device = false;
    machine.setHandles(&handles);
    Machine::install(&machine);
    resetOutput();
    EXPECT_TRUE(printTable());
    Machine::install(nullptr);

    std::string expected;
    // The emulated handles capture bare line feeds where the DOS file has CR LF, so each one is
    // expanded before the comparison.
    for (char c : handles.output) expected += c == '\n' ? std::string("\r\n") : std::string(1, c);
    EXPECT_EQ(dos.text("STDOUT.TXT"), expected);
    // Standard error stayed on the console, at the top left where the start
    // page put the cursor.
    std::string error = handles.error.substr(0, handles.error.find('\n'));
    EXPECT_EQ(row(dos.bytes("AFTER.BIN"), 0).substr(0, error.size()), error);
    EXPECT_EQ(dos.text("ASFILE.TXT"), "file");
    EXPECT_EQ(dos.text("ASDEVICE.TXT"), "device");
}

// --- The heap behind new and delete -----------------------------------------

TEST_F(DosTest, HeapHandsOutDisjointBlocksAndTakesThemBack) {
    DosResult dos = run({false, dosTool("DOSTOOL.COM"), {"HEAP"}, "", {}, {}, {}});
    EXPECT_EQ(dos.status, 0) << "the number of the check in heap_check.cpp that failed";
}

// --- The startup stub ---------------------------------------------------------

TEST_F(DosTest, StartupRunsConstructorsClearsBssAndSplitsTheCommandTail) {
    // The run before leaves .bss dirty where the next one is loaded.
    DosResult dos = run({false,
                         dosTool("DOSTOOL.COM"),
                         {"START", " one", "  two  ", "x  "},
                         "",
                         {"DOSTOOL START dirty"},
                         {},
                         {}});
    // The status is a mask, so several failures show at once: 6 means that both .bss and the
    // arguments were wrong. The arguments carry extra spaces before and after the words, which the
    // split has to cope with.
    EXPECT_EQ(dos.status, 0) << "bit 0: constructor, bit 1: .bss, bit 2: arguments, bit 3: argv[0]";
}

TEST_F(DosTest, AnyOtherVectorIsCalledThroughTheVectorTable) {
    DosResult dos = run({false, dosTool("DOSTOOL.COM"), {"MEMSIZE"}, "", {}, {}, {}});
    EXPECT_EQ(dos.status, 0) << "INT 12h did not report 640 KiB";
}

// --- SCRDEMO.COM -----------------------------------------------------------

class ScrdemoCom : public DosTest, public ::testing::WithParamInterface<bool> {};

// The program runs without LAUNCH.COM here, so only the page it leaves can be compared; DOSTOOL
// dumps that once the program has ended. One key answers each of the four waits.
TEST_P(ScrdemoCom, FourKeysLeaveThePageTheEmulatedPcLeaves) {
    bool mono = GetParam();
    DosResult dos = run({mono,
                         dosProgram("SCRDEMO.COM"),
                         {},
                         "abcd",
                         {"DOSTOOL PAINT"},
                         {"DOSTOOL DUMP AFTER.BIN"},
                         {}});
    EmulatedRun emulated = runEmulated(onAdapter(mono), screendemoMain, {"screendemo"}, "abcd");
    EXPECT_EQ(dos.status, 0);
    EXPECT_EQ(emulated.status, 0);
    EXPECT_EQ(emulated.waits.size(), 4u);
    EXPECT_TRUE(sameSnapshot(dos.bytes("AFTER.BIN"), emulated.final));
}

// Under LAUNCH.COM each key read is photographed, so a page that is wrong only for a while is
// caught too, which comparing the last page alone would miss.
TEST_P(ScrdemoCom, EveryWaitShowsThePageTheEmulatedPcShows) {
    bool mono = GetParam();
    DosResult dos = run(launched(mono, "SCRDEMO.COM", {}, "abcd"));
    EmulatedRun emulated = runEmulated(onAdapter(mono), screendemoMain, {"screendemo"}, "abcd");
    EXPECT_EQ(dos.status, 0);
    std::vector<Snapshot> waits = appendedSnapshots(dos, "W.BIN");
    ASSERT_EQ(waits.size(), emulated.waits.size());
    for (size_t i = 0; i < waits.size(); ++i) {
        EXPECT_TRUE(sameSnapshot(waits[i], emulated.waits[i])) << "wait " << i + 1;
    }
    EXPECT_TRUE(sameSnapshot(dos.bytes("FINAL.BIN"), emulated.final));
}

INSTANTIATE_TEST_SUITE_P(BothAdapters, ScrdemoCom, ::testing::Bool(),
                         [](const auto& info) { return adapterName(info.param); });

// --- MOUDEMO.COM -----------------------------------------------------------

struct MouseRecord {
    pc::Registers in;
    pc::Registers out;
};

// MOUSE.LOG is a run of 16-byte records: AX, BX, CX and DX as requested, then the same four as
// answered, each word low byte first. Bytes FF FF at offset 8 of a record make an answer of 0xFFFF
// in AX. An incomplete record at the end is dropped, so 40 bytes give two records, and an empty
// file gives an empty log.
std::vector<MouseRecord> mouseLog(const DosResult& dos) {
    std::vector<uint8_t> bytes = dos.bytes("MOUSE.LOG");
    auto word = [&](size_t at) { return static_cast<uint16_t>(bytes[at] | bytes[at + 1] << 8); };
    std::vector<MouseRecord> log;
    for (size_t at = 0; at + 16 <= bytes.size(); at += 16) {
        MouseRecord r;
        r.in.ax = word(at);
        r.in.bx = word(at + 2);
        r.in.cx = word(at + 4);
        r.in.dx = word(at + 6);
        r.out.ax = word(at + 8);
        r.out.bx = word(at + 10);
        r.out.cx = word(at + 12);
        r.out.dx = word(at + 14);
        log.push_back(r);
    }
    return log;
}

// DOSBox's driver; no driver, its vector empty; or a vector that points at a
// bare IRET, which answers every request with the registers it was given.
enum class MouseSetup { Driver, EmptyVector, IretVector };

std::vector<std::string> mouseSetupCommands(MouseSetup setup) {
    switch (setup) {
    case MouseSetup::Driver: return {};
    case MouseSetup::EmptyVector: return {"DOSTOOL NOMOUSE"};
    case MouseSetup::IretVector: return {"DOSTOOL IRETMOUSE"};
    }
    return {};
}

std::string mouseSetupName(MouseSetup setup) {
    switch (setup) {
    case MouseSetup::Driver: return "WithDriver";
    case MouseSetup::EmptyVector: return "EmptyVector";
    case MouseSetup::IretVector: return "IretVector";
    }
    return "";
}

void PrintTo(MouseSetup setup, std::ostream* out) { *out << mouseSetupName(setup); }

class MoudemoCom : public DosTest, public ::testing::WithParamInterface<MouseSetup> {};

TEST_P(MoudemoCom, EndsOnAKeyWithNothingToReport) {
    std::vector<std::string> before = mouseSetupCommands(GetParam());
    DosResult dos = run({false, dosProgram("MOUDEMO.COM"), {}, "q", before, {}, {}});
    EXPECT_EQ(dos.status, 0);
    EXPECT_EQ(dos.text("STDOUT.TXT"), "");
}

TEST_P(MoudemoCom, AnswersTheDriverAsTheEmulatedPcDoes) {
    // Both setups without a driver are held against the same emulated PC without a mouse, since an
    // empty vector and a bare IRET should look alike to the program.
    bool driver = GetParam() == MouseSetup::Driver;
    std::vector<std::string> before = mouseSetupCommands(GetParam());
    // WATCH.COM supplies the evidence used below: the requests and answers in MOUSE.LOG, the page
    // at the wait in W01.BIN and the last page in FINAL.BIN.
    DosResult dos = run({false, dosTool("WATCH.COM"), {}, "q", before, {}, {}});
    EmulatedRun emulated = runEmulated(onAdapter(false, driver), mousedemoMain, {"mousedemo"}, "q");
    EXPECT_EQ(dos.status, 0);
    EXPECT_EQ(emulated.status, 0);

    std::vector<MouseRecord> log = mouseLog(dos);
    ASSERT_GE(log.size(), 1u);
    EXPECT_EQ(log[0].in.ax, 0) << "the first request is the reset";
    if (driver) {
        EXPECT_EQ(log[0].out.ax, 0xFFFF) << "DOSBox's driver answers the reset";
        EXPECT_GE(log[0].out.bx, 2) << "buttons";
        // Reset, text cursor, show; the same requests the emulated PC got.
        ASSERT_GE(log.size(), 3u);
        ASSERT_GE(emulated.mouseRequests.size(), 3u);
        // Only the three opening requests are compared one for one, and only what was asked. The
        // logs may go on for different lengths, so the size checks just ask for at least three.
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(log[i].in.ax, emulated.mouseRequests[i].in.ax) << "request " << i;
            EXPECT_EQ(log[i].in.bx, emulated.mouseRequests[i].in.bx) << "request " << i;
            EXPECT_EQ(log[i].in.cx, emulated.mouseRequests[i].in.cx) << "request " << i;
            EXPECT_EQ(log[i].in.dx, emulated.mouseRequests[i].in.dx) << "request " << i;
        }
        EXPECT_EQ(log.back().in.ax, 2) << "the pointer is hidden at the end";
    } else {
        // A bare IRET hands the reset's AX of 0 straight back, and a driver would have answered
        // 0xFFFF, so 0 reads as no driver.
        EXPECT_EQ(log[0].out.ax, 0) << "no driver: the reset finds none";
    }
    for (const MouseRecord& r : log) {
        // Requests 5 and 6 return in BX how often a button was pressed or released since they were
        // last asked; nothing clicks during the run, so the count must be 0.
        if (r.in.ax == 5 || r.in.ax == 6) {
            EXPECT_EQ(r.out.bx, 0) << "no presses, no releases";
        }
    }
    // The page at the wait: the driver's pointer over the centre cell, or
    // with no driver the start page untouched.
    std::vector<Snapshot> waits = numberedSnapshots(dos, "W");
    ASSERT_EQ(waits.size(), 1u);
    ASSERT_GE(emulated.waits.size(), 1u);
    // The emulated run may have recorded several waits, and the last of them is the one to match
    // with DOSBox's single snapshot.
    EXPECT_TRUE(sameSnapshot(waits[0], emulated.waits.back()));
    EXPECT_TRUE(sameSnapshot(dos.bytes("FINAL.BIN"), emulated.final));
}

INSTANTIATE_TEST_SUITE_P(DriverOrNot, MoudemoCom,
                         ::testing::Values(MouseSetup::Driver, MouseSetup::EmptyVector,
                                           MouseSetup::IretVector),
                         [](const auto& info) { return mouseSetupName(info.param); });

}  // namespace
}  // namespace dostest
