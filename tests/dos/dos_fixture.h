// What the DOS tests share: snapshots read back from DOSBox and compared,
// the same entry run on the emulated PC, LAUNCH.COM's runs and the files
// they leave, and a fixture that keeps a failed run's folder for a look.
#ifndef TESTS_DOS_DOS_FIXTURE_H
#define TESTS_DOS_DOS_FIXTURE_H

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "pc/virtual/machine.h"
#include "tests/dos/dosbox_runner.h"

namespace dostest {

using Snapshot = std::vector<uint8_t>;

// The snapshot of the emulated PC's page and cursor now.
Snapshot snapshotNow();
// Equal snapshots, or the cells and BIOS fields that differ.
::testing::AssertionResult sameSnapshot(const Snapshot& dos, const Snapshot& emulated);
// The characters of row `r`.
std::string row(const Snapshot& shot, int r);

struct EmulatedRun {
    std::vector<Snapshot> waits;
    Snapshot final;
    int status = -1;
    std::vector<pc::virt::InterruptRecord> mouseRequests;
};

// An entry run on the emulated PC from the start page, as the DOS runs
// start: a snapshot at each wait for a key, then the next of `keys`.
EmulatedRun runEmulated(pc::virt::MachineConfig config, int (*entry)(int, char*[]),
                        std::vector<std::string> args, const std::string& keys);

// DOSTOOL's numbered snapshots, PREFIX01.BIN ...
std::vector<Snapshot> numberedSnapshots(const DosResult& result, const char* prefix);
// The snapshots LAUNCH.COM appended to one file (/W:FILE).
std::vector<Snapshot> appendedSnapshots(const DosResult& result, const std::string& name);

std::string hostFile(const std::string& path);

// 100 lines of seven pages, "row N" and a run of '=' of many lengths, CR LF.
std::string manyPages();

// LAUNCH.COM runs `program` (copied into the folder) and photographs the
// page at each of its key reads into W.BIN; FINAL.BIN is the page after.
DosRun launched(bool mono, const std::string& program, std::vector<std::string> args,
                std::string keys);

pc::virt::MachineConfig onAdapter(bool mono, bool mouse = true);
const char* adapterName(bool mono);

// DOS's memory chain as DOSTOOL MCB wrote it.
struct MemoryBlock {
    uint16_t segment;
    char type;
    uint16_t owner;
    uint16_t size;
};
std::vector<MemoryBlock> memoryChain(const DosResult& result, const std::string& name);
// Every block an 'M' but the last, a 'Z'; and the block after that, when
// DOSTOOL wrote one, DOS's 'M' that links upper memory.
::testing::AssertionResult soundChain(const std::vector<MemoryBlock>& chain);
bool operator==(const MemoryBlock& a, const MemoryBlock& b);
void PrintTo(const MemoryBlock& block, std::ostream* out);

// LAUNCH /V:FILE's tables, before and after: the vectors that differ.
// INT 22h is left out: DOS sets it to the return address of each EXEC.
std::vector<int> changedVectors(const DosResult& result, const std::string& name);

// One program run under LAUNCH.COM within a batch of them in one DOSBox
// session. It starts from the start page with the cursor at `cursorColumn`,
// `cursorRow` on scan lines 1-5, a shape no program sets; the files it leaves
// are named by `tag` (at most three characters).
struct Launch {
    std::string tag;
    std::string options;  // LAUNCH's own, e.g. "/C:2"
    std::string program;  // FILEPAGE.COM ...
    std::string args;
    // Standard input: KEYS.TXT, or the console's keyboard (the BIOS buffer).
    bool keyboard = false;
    int cursorColumn = 10;
    int cursorRow = 24;
};

// The DOS commands of one launch, to add to a run's `before` list.
std::vector<std::string> launchCommands(const Launch& launch);

struct Launched {
    std::string result;  // "STATUS TYPE", or "exec ERROR"
    std::string errors;  // standard error
    Snapshot before;     // the page and cursor just before it
    Snapshot after;      // and just after
    std::vector<Snapshot> waits;
    std::vector<int> changedVectors;
    std::vector<MemoryBlock> chain;  // after it
};
Launched readLaunch(const DosResult& result, const std::string& tag);

// A run whose `before` commands are filled by launches: DOSTOOL writes the
// memory chain to M0.BIN first, for each launch's chain to be compared with.
DosRun batchRun(const std::string& machine);
void addLaunch(DosRun& run, const Launch& launch);

class DosTest : public ::testing::Test {
protected:
    void TearDown() override;
    DosResult run(const DosRun& r);
    TempFolder folder;
};

}  // namespace dostest

#endif
