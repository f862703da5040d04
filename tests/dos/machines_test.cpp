// What depends on the display adapter, on each machine DOSBox can be: the
// page and the cursor at each key read and after the end, and the put-back
// of a Ctrl-C, whose cursor shape at the start differs between adapters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "myscr/screendemo.h"
#include "myscrll/myscrll.h"
#include "tests/dos/dos_fixture.h"
#include "tests/dos/dosbox_runner.h"
#include "tests/dos/snapshot.h"

namespace dostest {
namespace {

// DosTest supplies the set-up and the machine name comes in as the parameter, so each name in the
// list below gets its own test and its own DOSBox run.
class OnEachMachine : public DosTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(OnEachMachine, PagesCursorAndCtrlCAsOnTheEmulatedPc) {
    std::string machine = GetParam();
    bool mono = machine == "hercules";
    DosRun r = batchRun(machine);
    r.files["MANY.TXT"] = manyPages();
    addLaunch(r, {"FP", "", "FILEPAGE.COM", "MANY.TXT", false, 0, 0});
    addLaunch(r, {"FC", "/C:2", "FILEPAGE.COM", "MANY.TXT"});
    addLaunch(r, {"SD", "", "SCRDEMO.COM", "", false, 0, 0});
    // One run carries all three programs; readLaunch later picks out each one's results by its
    // tag, so the tags must differ.
    DosResult dos = run(r);
    const std::string keys(200, ' ');

    Launched pager = readLaunch(dos, "FP");
    EmulatedRun emulatedPager = runEmulated(
        onAdapter(mono), filepagerMain, {"filepager", (folder.path() / "MANY.TXT").string()}, keys);
    EXPECT_EQ(pager.result, "0 0");
    // Both counts are asserted first because the loop indexes the two lists with the same i.
    ASSERT_EQ(pager.waits.size(), 7u);
    ASSERT_EQ(emulatedPager.waits.size(), 7u);
    for (size_t i = 0; i < pager.waits.size(); ++i) {
        EXPECT_TRUE(sameSnapshot(pager.waits[i], emulatedPager.waits[i])) << "page " << i + 1;
    }
    EXPECT_TRUE(sameSnapshot(pager.after, emulatedPager.final));
    // BIOS mode 7 is monochrome text and mode 3 is 80-column colour text.
    EXPECT_EQ(pager.after[kModeAt], mono ? 7 : 3);

    Launched broken = readLaunch(dos, "FC");
    EXPECT_EQ(broken.result, "130 0");
    // The machine is held against its own state before the launch, so no emulated run is needed
    // here.
    EXPECT_TRUE(sameSnapshot(broken.after, broken.before)) << "after Ctrl-C";
    EXPECT_EQ(broken.changedVectors, std::vector<int>{});

    Launched demo = readLaunch(dos, "SD");
    EmulatedRun emulatedDemo = runEmulated(onAdapter(mono), screendemoMain, {"screendemo"}, keys);
    EXPECT_EQ(demo.result, "0 0");
    ASSERT_EQ(demo.waits.size(), 4u);
    // The emulated demo may wait more often than four times; only its first four waits are
    // compared.
    ASSERT_GE(emulatedDemo.waits.size(), 4u);
    for (size_t i = 0; i < demo.waits.size(); ++i) {
        EXPECT_TRUE(sameSnapshot(demo.waits[i], emulatedDemo.waits[i])) << "wait " << i + 1;
    }
    EXPECT_TRUE(sameSnapshot(demo.after, emulatedDemo.final));
}

// The machine name becomes the end of the test's name, so it may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Machines, OnEachMachine,
                         ::testing::Values("svga_s3", "hercules", "cga", "ega", "vgaonly", "tandy",
                                           "pcjr"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace dostest
