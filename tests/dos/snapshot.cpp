/*
 * Builds the page a test starts from and reads a page back for comparison. Both directions ask
 * pageSegment for the address, so the mode must not change between painting and reading.
 */
#include "tests/dos/snapshot.h"

#include "pc/pc.h"

namespace dostest {

namespace {

constexpr uint16_t kBiosData = 0x40;

}  // namespace

uint16_t pageSegment() {
    uint8_t mode = pc::peekByte({kBiosData, 0x49});
    return (mode == 7 || mode == 0x60) ? 0xB000 : 0xB800;
}

// `out` must have room for kSnapshotBytes, 4005 bytes; nothing here checks it.
void takeSnapshot(uint8_t* out) {
    uint16_t segment = pageSegment();
    for (uint16_t i = 0; i < kPageBytes; ++i) out[i] = pc::peekByte({segment, i});
    out[kModeAt] = pc::peekByte({kBiosData, 0x49});
    out[kCursorColAt] = pc::peekByte({kBiosData, 0x50});
    out[kCursorRowAt] = pc::peekByte({kBiosData, 0x51});
    out[kCursorEndAt] = pc::peekByte({kBiosData, 0x60});
    out[kCursorStartAt] = pc::peekByte({kBiosData, 0x61});
}

uint16_t startCell(int col, int row) {
    // Both bytes wrap at 256: column 79, row 24 gives character 1999 - 1792 = CFh and attribute
    // 866 - 768 = 62h, so cell 62CFh.
    uint8_t ch = static_cast<uint8_t>(col + row * 80);
    uint8_t attr = static_cast<uint8_t>(col * 7 + row * 13 + 1);
    return static_cast<uint16_t>(ch | attr << 8);
}

void paintStartPage() {
    uint16_t segment = pageSegment();
    for (int row = 0; row < 25; ++row) {
        for (int col = 0; col < 80; ++col) {
            pc::pokeCell({segment, static_cast<uint16_t>((row * 80 + col) * 2)},
                         startCell(col, row));
        }
    }
    pc::Registers regs;
    regs.setAh(0x02);  // cursor to the top left corner of page 0
    pc::interrupt(0x10, regs);
}

}  // namespace dostest
