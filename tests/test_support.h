// A scripted emulated PC for tests, and helpers to look at its page.
#ifndef TESTS_TEST_SUPPORT_H
#define TESTS_TEST_SUPPORT_H

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/console.h"
#include "pc/virtual/captured_handles.h"
#include "pc/virtual/host_files.h"
#include "pc/virtual/machine.h"
#include "pc/virtual/scripted_front_end.h"

namespace testing_pc {

using pc::virt::Adapter;
using pc::virt::Machine;
using pc::virt::MachineConfig;
using pc::virt::ScriptedFrontEnd;
using pc::virt::Snapshot;

class PcTest : public ::testing::Test {
protected:
    explicit PcTest(MachineConfig config = {}) : machine(config) {
        machine.setFrontEnd(&script);
        machine.watchDrawing(&script);
        machine.setHandles(&handles);
        machine.setFiles(&hostFiles);
        machine.setLogging(true);
        Machine::install(&machine);
        resetOutput();
    }
    ~PcTest() override { Machine::install(nullptr); }

    // Fills the page with a recognisable pattern: every cell distinct.
    void paintPattern();
    std::vector<uint8_t> page() const;
    Snapshot now() { return Snapshot::of(machine); }
    // Requests made to one interrupt vector, in order.
    std::vector<pc::virt::InterruptRecord> requests(uint8_t vector) const;
    // The rest of memory outside the displayed page is as it was.
    std::vector<uint8_t> memoryOutsidePage() const;

    Machine machine;
    ScriptedFrontEnd script;
    pc::virt::CapturedHandles handles;
    pc::virt::HostFileSystem hostFiles;
};

// The character a pattern cell holds, and its attribute.
uint8_t patternChar(int col, int row);
uint8_t patternAttr(int col, int row);

// Page rows as text, with the differing rows printed on failure.
::testing::AssertionResult rowsEqual(const Snapshot& shot, int firstRow,
                                     const std::vector<std::string>& rows);

// A temporary file that removes itself.
class TempFile {
public:
    explicit TempFile(const std::string& contents);
    ~TempFile();
    const char* path() const { return name.c_str(); }

private:
    std::string name;
};

}  // namespace testing_pc

#endif
