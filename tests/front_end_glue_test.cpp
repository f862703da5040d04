// What every front end shares once its own events are read: delivering
// keys and mouse changes into the machine, and the memo of what was
// presented that keeps a present to what changed.
#include <gtest/gtest.h>

#include <vector>

#include "pc/virtual/input_delivery.h"
#include "pc/virtual/machine.h"
#include "pc/virtual/presented_page.h"

namespace testing_pc {
namespace {

using pc::DosKey;
using pc::MouseChange;
using pc::virt::Machine;
using pc::virt::PresentedPage;

// Checks the two halves of a front end's work against a bare Machine, with no real screen or
// keyboard. Input goes in through deliverKey() and deliverMouse() and is read back from the
// emulated keyboard and mouse. For output, PresentedPage is driven in the order a front end uses:
// read(), compare, then presented(), which makes the page just read the one later reads are
// compared with. The helper here empties the keyboard queue as it reads it.
std::vector<uint8_t> queued(Machine& machine) {
    std::vector<uint8_t> bytes;
    while (!machine.keyboard().empty()) bytes.push_back(machine.keyboard().take());
    return bytes;
}

TEST(FrontEndGlueTest, AKeyQueuesItsDosBytes) {
    struct Case {
        DosKey key;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {DosKey{}, {}},
        {DosKey::byte(0x61), {0x61}},
        {DosKey::byte(0x00), {0x00}},
        {DosKey::extended(0x48), {0x00, 0x48}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(pc::describe(c.key));
        // A new machine for each case keeps one key's bytes out of the next. The cases tell apart
        // no key, which queues nothing, the byte 0, which queues one zero, and an extended key,
        // which queues a zero and its code.
        Machine machine;
        pc::virt::deliverKey(machine, c.key);
        EXPECT_EQ(queued(machine), c.bytes);
    }
}

// Each change moves the pointer first, so a press lands on its own cell,
// not the one the pointer was last seen on.
TEST(FrontEndGlueTest, AMouseChangeMovesThenPressesOrReleasesThere) {
    Machine machine;
    pc::virt::MouseDriver& mouse = machine.mouse();
    pc::virt::deliverMouse(machine, {MouseChange::Kind::Move, 10, 5});
    // Changes are in cells and the driver in pixels, 8 to a cell: column 10, row 5 becomes 80, 40.
    EXPECT_EQ(mouse.x(), 10 * 8);
    EXPECT_EQ(mouse.y(), 5 * 8);
    EXPECT_FALSE(mouse.buttonDown(0));

    pc::virt::deliverMouse(machine, {MouseChange::Kind::Press, 20, 7, 1});
    EXPECT_EQ(mouse.x(), 20 * 8);
    EXPECT_EQ(mouse.y(), 7 * 8);
    EXPECT_TRUE(mouse.buttonDown(1));
    EXPECT_FALSE(mouse.buttonDown(0));

    // The release is given at another cell than the press, so it shows that a release moves the
    // pointer too.
    pc::virt::deliverMouse(machine, {MouseChange::Kind::Release, 3, 2, 1});
    EXPECT_EQ(mouse.x(), 3 * 8);
    EXPECT_EQ(mouse.y(), 2 * 8);
    EXPECT_FALSE(mouse.buttonDown(1));
}

// Sets the cursor as a program would, through the BIOS video calls: function 01h takes the shape
// in CX, function 02h the row in DH and the column in DL.
void setCursor(Machine& machine, uint16_t type, uint8_t row, uint8_t col) {
    pc::Registers regs;
    regs.ax = 0x0100;
    regs.cx = type;
    machine.video().handleInterrupt(regs);
    // Clearing the registers leaves BH zero, so the position is set for page 0.
    regs = {};
    regs.ax = 0x0200;
    regs.dx = static_cast<uint16_t>(row << 8 | col);
    machine.video().handleInterrupt(regs);
}

void putCell(Machine& machine, int col, int row, uint16_t cell) {
    // Each cell takes two bytes, the character and then its attribute. Row 2, column 4 is cell
    // 164, at offset 328.
    uint32_t at = machine.video().pageAddress() + static_cast<uint32_t>(row * 80 + col) * 2;
    machine.memory().setByte(at, static_cast<uint8_t>(cell));
    machine.memory().setByte(at + 1, static_cast<uint8_t>(cell >> 8));
}

TEST(FrontEndGlueTest, ThePageIsComparedWithWhatWasPresentedLast) {
    Machine machine;
    PresentedPage memo;
    putCell(machine, 4, 2, 0x1741);
    memo.read(machine.video());
    EXPECT_EQ(memo.before(), nullptr) << "nothing was presented: all of the page goes";
    EXPECT_EQ(memo.page()[2 * 80 + 4], 0x1741);
    memo.presented();

    putCell(machine, 4, 2, 0x1742);
    memo.read(machine.video());
    // ASSERT, because the next line dereferences the pointer.
    ASSERT_NE(memo.before(), nullptr);
    EXPECT_EQ((*memo.before())[2 * 80 + 4], 0x1741);
    EXPECT_EQ(memo.page()[2 * 80 + 4], 0x1742);

    // Read again without presenting: the last presented page still counts.
    putCell(machine, 4, 2, 0x1743);
    memo.read(machine.video());
    // The page holding 1742h was read but never presented, so it must not become the one compared
    // with.
    EXPECT_EQ((*memo.before())[2 * 80 + 4], 0x1741);
    memo.presented();
    memo.read(machine.video());
    EXPECT_EQ((*memo.before())[2 * 80 + 4], 0x1743);
}

TEST(FrontEndGlueTest, TheCursorIsSetOnlyWhenItsLookChanges) {
    struct Step {
        const char* name;
        uint16_t type;
        uint8_t row, col;
        bool changed;
    } steps[] = {
        {"the first present sets it", 0x0607, 1, 1, true},
        {"the same place and shape", 0x0607, 1, 1, false},
        {"moved", 0x0607, 1, 2, true},
        {"a block now", 0x0007, 1, 2, true},
        {"hidden", 0x2607, 1, 2, true},
        {"a hidden cursor moved shows nothing new", 0x2607, 9, 9, false},
        {"shown again", 0x0607, 9, 9, true},
    };
    Machine machine;
    PresentedPage memo;
    // The machine and the memo last through all steps, so each expected value depends on the step
    // before it and the order matters.
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        setCursor(machine, s.type, s.row, s.col);
        memo.read(machine.video());
        // Bit 5 of the shape's high byte hides the cursor: 2607h is 0607h hidden. Moving it while
        // hidden is no change, though row and column below still follow.
        EXPECT_EQ(memo.cursorChanged(), s.changed);
        EXPECT_EQ(memo.cursor().row, s.row);
        EXPECT_EQ(memo.cursor().col, s.col);
        memo.presented();
    }
}

}  // namespace
}  // namespace testing_pc
