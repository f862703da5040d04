// The state both sides compare, read the same way on DOS and on the emulated
// PC: the 4000-byte page of the current mode, then the BIOS data area's mode,
// cursor position (column, row) and cursor type (end line, start line).
// Freestanding: it is compiled for DOS as well as for the host.
#ifndef TESTS_DOS_SNAPSHOT_H
#define TESTS_DOS_SNAPSHOT_H

#include <stdint.h>

namespace dostest {

constexpr uint16_t kPageBytes = 4000;
constexpr uint16_t kSnapshotBytes = kPageBytes + 5;
constexpr uint16_t kModeAt = kPageBytes;
constexpr uint16_t kCursorColAt = kPageBytes + 1;
constexpr uint16_t kCursorRowAt = kPageBytes + 2;
constexpr uint16_t kCursorEndAt = kPageBytes + 3;
constexpr uint16_t kCursorStartAt = kPageBytes + 4;

// The segment of the current mode's page, as the Screen chooses it.
uint16_t pageSegment();

void takeSnapshot(uint8_t* out);

// The page every differential test starts from: each cell different from
// its neighbours, every character and attribute value present; the cursor
// at the top left corner.
uint16_t startCell(int col, int row);
void paintStartPage();

}  // namespace dostest

#endif
