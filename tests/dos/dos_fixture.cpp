/*
 * Runs a program's entry on an emulated machine and prepares and reads back runs of the real
 * program under DOS, so that a test can compare the two. Both sides meet in the snapshot: the
 * page's cells, two bytes each, then five bytes of mode and cursor state. On the DOS side,
 * commands in a DosRun leave files in a folder, and the readers here turn those files into
 * snapshots, memory chains and changed vectors. The file names tie the command builders to the
 * readers, so the two must change together.
 */
#include "tests/dos/dos_fixture.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

#include "console/console.h"
#include "pc/virtual/captured_handles.h"
#include "pc/virtual/host_files.h"
#include "tests/dos/snapshot.h"

namespace dostest {

using pc::virt::Adapter;
using pc::virt::Machine;
using pc::virt::MachineConfig;

Snapshot snapshotNow() {
    Snapshot shot(kSnapshotBytes);
    takeSnapshot(shot.data());
    return shot;
}

namespace {

// The character comes first, then the attribute, both in hex: cell 1F41h gives "41/1F".
std::string cellText(uint16_t cell) {
    char text[32];
    std::snprintf(text, sizeof text, "%02X/%02X", cell & 0xFF, cell >> 8);
    return text;
}

}  // namespace

::testing::AssertionResult sameSnapshot(const Snapshot& dos, const Snapshot& emulated) {
    // Only the DOS side's length is checked; `emulated` must be full length, as snapshotNow makes
    // it, since it is indexed without a test.
    if (dos.size() != kSnapshotBytes) {
        return ::testing::AssertionFailure() << "the DOS snapshot has " << dos.size() << " bytes";
    }
    std::string diff;
    int cells = 0;
    for (int i = 0; i < kPageBytes / 2; ++i) {
        // Cells are stored low byte first. Cell 165 is reported as (5,2): 165 % 80 is the column
        // and 165 / 80 the row.
        uint16_t d = static_cast<uint16_t>(dos[2 * i] | dos[2 * i + 1] << 8);
        uint16_t e = static_cast<uint16_t>(emulated[2 * i] | emulated[2 * i + 1] << 8);
        if (d == e) continue;
        // Counting goes on past the twelve cells spelled out, so the total below is exact.
        if (++cells <= 12) {
            diff += "  cell (" + std::to_string(i % 80) + "," + std::to_string(i / 80) + "): DOS " +
                    cellText(d) + ", emulated " + cellText(e) + "\n";
        }
    }
    if (cells > 12) diff += "  ... " + std::to_string(cells) + " cells differ in all\n";
    // These names follow the order of the five bytes after the page.
    const char* const kFields[] = {"mode", "cursor column", "cursor row", "cursor end line",
                                   "cursor start line"};
    for (int f = 0; f < 5; ++f) {
        if (dos[kPageBytes + f] != emulated[kPageBytes + f]) {
            diff += std::string("  ") + kFields[f] + ": DOS " +
                    std::to_string(dos[kPageBytes + f]) + ", emulated " +
                    std::to_string(emulated[kPageBytes + f]) + "\n";
        }
    }
    if (diff.empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "\n" << diff;
}

// Takes every second byte, the characters without their attributes. `r` counts from 0.
std::string row(const Snapshot& shot, int r) {
    std::string text;
    for (int c = 0; c < 80; ++c) text += static_cast<char>(shot[(r * 80 + c) * 2]);
    return text;
}

namespace {

// At each wait: a snapshot, then the next key; past the last key the run
// ends, as a DOS program at the end of its key file would not.
class KeyFeeder : public pc::virt::InputSource {
public:
    // Thrown to unwind out of the entry, which would otherwise go on waiting; runEmulated catches
    // it.
    struct OutOfKeys {};
    explicit KeyFeeder(std::string keys) : keys(std::move(keys)) {}
    void waitForInput(Machine& machine) override {
        // The snapshot comes before the key check, so the wait that runs out of keys is recorded
        // too.
        waits.push_back(snapshotNow());
        if (next >= keys.size()) throw OutOfKeys{};
        machine.keyboard().type(static_cast<uint8_t>(keys[next++]));
    }
    std::vector<Snapshot> waits;

private:
    std::string keys;
    size_t next = 0;
};

}  // namespace

// The machine is given its parts and installed before output is reset and the page painted.
// Logging starts after the painting, which therefore leaves nothing in the log.
EmulatedRun runEmulated(MachineConfig config, int (*entry)(int, char*[]),
                        std::vector<std::string> args, const std::string& keys) {
    Machine machine(config);
    KeyFeeder feeder(keys);
    pc::virt::CapturedHandles handles;
    pc::virt::HostFileSystem hostFiles;
    machine.setFrontEnd(&feeder);
    machine.setHandles(&handles);
    machine.setFiles(&hostFiles);
    Machine::install(&machine);
    resetOutput();
    paintStartPage();
    machine.setLogging(true);
    // The pointers lead into `args`, which must not change while the entry runs. A null ends the
    // list, as in a main's argv.
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    EmulatedRun run;
    try {
        run.status = entry(static_cast<int>(args.size()), argv.data());
    } catch (const KeyFeeder::OutOfKeys&) {
        ADD_FAILURE() << "the emulated run waited for more keys than it was given";
    }
    // Also reached after running out of keys, so the failed test still has its last page and its
    // log.
    run.final = snapshotNow();
    run.waits = feeder.waits;
    for (const auto& r : machine.log()) {
        // Interrupt 33h is the mouse driver's.
        if (r.vector == 0x33) run.mouseRequests.push_back(r);
    }
    // The machine is a local, so it must not stay installed after this function returns.
    Machine::install(nullptr);
    return run;
}

// Reads prefix01.BIN, prefix02.BIN and so on up to 99, stopping at the first number missing, so
// files after a gap are not seen.
std::vector<Snapshot> numberedSnapshots(const DosResult& result, const char* prefix) {
    std::vector<Snapshot> shots;
    for (int n = 1; n < 100; ++n) {
        char name[16];
        std::snprintf(name, sizeof name, "%s%02d.BIN", prefix, n);
        if (!result.has(name)) break;
        shots.push_back(result.bytes(name));
    }
    return shots;
}

// Binary mode keeps carriage returns and program bytes as they are. A file that cannot be opened
// gives an empty string.
std::string hostFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The bars of '=' vary from 0 to 63 characters, so neighbouring rows differ. The longest row, such
// as row 99, has 7 + 63 = 70 characters and fits in 80 columns.
std::string manyPages() {
    std::string text;
    for (int n = 1; n <= 100; ++n) {
        text += "row " + std::to_string(n) + " " +
                std::string(static_cast<size_t>(n * 7 % 70), '=') + "\r\n";
    }
    return text;
}

// LAUNCH.COM is what the run starts; the program under test is its argument and is supplied among
// the run's files under the same name.
DosRun launched(bool mono, const std::string& program, std::vector<std::string> args,
                std::string keys) {
    DosRun run;
    run.mono = mono;
    run.program = dosTool("LAUNCH.COM");
    run.args = {"/W:W.BIN", program};
    run.args.insert(run.args.end(), args.begin(), args.end());
    run.keys = std::move(keys);
    run.before = {"DOSTOOL PAINT"};
    run.after = {"DOSTOOL DUMP FINAL.BIN"};
    run.files[program] = hostFile(dosProgram(program));
    return run;
}

MachineConfig onAdapter(bool mono, bool mouse) {
    return MachineConfig{mono ? Adapter::Monochrome : Adapter::Colour, mouse};
}

const char* adapterName(bool mono) { return mono ? "Hercules" : "Colour"; }

std::vector<Snapshot> appendedSnapshots(const DosResult& result, const std::string& name) {
    std::vector<uint8_t> bytes = result.bytes(name);
    std::vector<Snapshot> shots;
    // Only whole snapshots are taken; a remainder fails the test below, but those before it are
    // still returned.
    for (size_t at = 0; at + kSnapshotBytes <= bytes.size(); at += kSnapshotBytes) {
        shots.emplace_back(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                           bytes.begin() + static_cast<std::ptrdiff_t>(at + kSnapshotBytes));
    }
    if (bytes.size() % kSnapshotBytes != 0) ADD_FAILURE() << name << " ends in part of a snapshot";
    return shots;
}

std::vector<MemoryBlock> memoryChain(const DosResult& result, const std::string& name) {
    std::vector<uint8_t> bytes = result.bytes(name);
    auto word = [&](size_t at) { return static_cast<uint16_t>(bytes[at] | bytes[at + 1] << 8); };
    std::vector<MemoryBlock> chain;
    // Each record has 8 bytes: segment at 0, type at 2, owner at 4 and size at 6, words low byte
    // first. Byte 3 is not read, and a short tail is dropped.
    for (size_t at = 0; at + 8 <= bytes.size(); at += 8) {
        chain.push_back({word(at), static_cast<char>(bytes[at + 2]), word(at + 4), word(at + 6)});
    }
    return chain;
}

::testing::AssertionResult soundChain(const std::vector<MemoryBlock>& chain) {
    // Stops at the first block that is not an 'M'. An empty chain, or one of 'M' blocks alone,
    // leaves `end` at the chain's size and fails.
    size_t end = 0;
    while (end < chain.size() && chain[end].type == 'M') ++end;
    // The block after the end links upper memory: DOS's own, an 'M'.
    bool sound =
        end < chain.size() && chain[end].type == 'Z' &&
        (end + 1 == chain.size() ||
         (end + 2 == chain.size() && chain[end + 1].type == 'M' && chain[end + 1].owner == 8));
    if (sound) return ::testing::AssertionSuccess();
    std::ostringstream blocks;
    for (const MemoryBlock& b : chain) {
        blocks << "\n  ";
        PrintTo(b, &blocks);
    }
    return ::testing::AssertionFailure() << "a broken chain:" << blocks.str();
}

bool operator==(const MemoryBlock& a, const MemoryBlock& b) {
    return a.segment == b.segment && a.type == b.type && a.owner == b.owner && a.size == b.size;
}

// GoogleTest finds this by its name and uses it to print a block. An unprintable type shows as
// '?'.
void PrintTo(const MemoryBlock& b, std::ostream* out) {
    char text[48];
    std::snprintf(text, sizeof text, "%04X %c owner %04X size %04X", b.segment,
                  b.type >= ' ' && b.type < 127 ? b.type : '?', b.owner, b.size);
    *out << text;
}

std::vector<int> changedVectors(const DosResult& result, const std::string& name) {
    std::vector<uint8_t> tables = result.bytes(name);
    std::vector<int> changed;
    // Two tables of 256 four-byte vectors make 2048 bytes. At any other size the empty list
    // returned comes with a test failure, and does not mean that nothing changed.
    if (tables.size() != 2048) {
        ADD_FAILURE() << name << " has " << tables.size() << " bytes";
        return changed;
    }
    for (int v = 0; v < 256; ++v) {
        // Vector 22h holds DOS's terminate address, which goes with the running program, so a
        // difference there is not counted.
        if (v == 0x22) continue;
        // Vector 21h, for example, compares bytes 132-135 with bytes 1156-1159.
        if (!std::equal(tables.begin() + v * 4, tables.begin() + v * 4 + 4,
                        tables.begin() + 1024 + v * 4)) {
            changed.push_back(v);
        }
    }
    return changed;
}

// The order matters: the page is painted and the cursor placed before the B dump, and the A dump
// follows the launch directly. The tag starts every output name, so launches sharing a folder need
// different tags. %X writes the cursor's place in hex, so column 10 is A.
std::vector<std::string> launchCommands(const Launch& l) {
    char cursor[48];
    std::snprintf(cursor, sizeof cursor, "DOSTOOL CURSOR %X %X 1 5", l.cursorColumn, l.cursorRow);
    std::string launch = "LAUNCH /W:" + l.tag + "W.BIN /R:" + l.tag + "R.TXT /V:" + l.tag +
                         "V.BIN /2:" + l.tag + "E.TXT";
    if (!l.options.empty()) launch += " " + l.options;
    launch += " " + l.program;
    if (!l.args.empty()) launch += " " + l.args;
    if (!l.keyboard) launch += " <KEYS.TXT";
    return {"DOSTOOL PAINT",
            cursor,
            "DOSTOOL DUMP " + l.tag + "B.BIN",
            launch,
            "DOSTOOL DUMP " + l.tag + "A.BIN",
            "DOSTOOL MCB " + l.tag + "M.BIN"};
}

// Expects the names launchCommands gives for the same tag. Line ends are trimmed from the result
// text so that it compares as plain text.
Launched readLaunch(const DosResult& result, const std::string& tag) {
    Launched l;
    l.result = result.text(tag + "R.TXT");
    while (!l.result.empty() && (l.result.back() == '\n' || l.result.back() == '\r'))
        l.result.pop_back();
    l.errors = result.text(tag + "E.TXT");
    l.before = result.bytes(tag + "B.BIN");
    l.after = result.bytes(tag + "A.BIN");
    l.waits = appendedSnapshots(result, tag + "W.BIN");
    l.changedVectors = changedVectors(result, tag + "V.BIN");
    l.chain = memoryChain(result, tag + "M.BIN");
    return l;
}

// Launches are added to `before` by addLaunch, behind the first memory dump; the run's own program
// is the closing dump, MZ.BIN.
DosRun batchRun(const std::string& machine) {
    DosRun run;
    run.machine = machine;
    run.program = dosTool("DOSTOOL.COM");
    run.args = {"MCB", "MZ.BIN"};
    run.keys = std::string(200, ' ');
    run.before = {"DOSTOOL MCB M0.BIN"};
    run.files["LAUNCH.COM"] = hostFile(dosTool("LAUNCH.COM"));
    for (const char* program : {"FILEPAGE.COM", "SCRDEMO.COM", "MOUDEMO.COM"}) {
        run.files[program] = hostFile(dosProgram(program));
    }
    return run;
}

// Appends, so launches run in the order they are added.
void addLaunch(DosRun& run, const Launch& launch) {
    for (std::string& c : launchCommands(launch)) run.before.push_back(std::move(c));
}

void DosTest::TearDown() {
    // The folder is kept only on failure, so that its files can be looked at.
    if (HasFailure()) {
        folder.keep();
        std::fprintf(stderr, "the DOS run's folder is kept: %s\n", folder.path().c_str());
    }
}

DosResult DosTest::run(const DosRun& r) {
    DosResult result = runInDosBox(r, folder.path());
    // An expectation, not an assertion, so the result is returned even when the run gave no
    // status.
    EXPECT_TRUE(result.status.has_value()) << result.failure;
    return result;
}

}  // namespace dostest
