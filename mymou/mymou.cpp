/*
 * Each request puts a function number in AX and its arguments in the other register fields, then
 * callDriver raises interrupt 33h and reads the answer back into those same fields. The next
 * request overwrites them, so the press and release queries copy their results into separate
 * members first.
 */
#include "mymou/mymou.h"

#include "pc/pc.h"

[[maybe_unused]] static const char kMymouId[] = "@(#)mymou.cpp 1.10 05/22/91";

namespace {
constexpr uint8_t kMouseDriver = 0x33;

// Three left shifts of the 16-bit value, as the driver takes cells.
uint16_t toDriverUnits(int16_t cells) {
    // Column 79 becomes 632. Widening to unsigned first keeps the shift defined for negative
    // cells: -1 gives 0xFFF8, which is -8 as a signed word.
    return static_cast<uint16_t>(static_cast<uint16_t>(cells) << 3);
}
}  // namespace

void Mouse::callDriver() {
    pc::Registers regs;
    regs.ax = ax;
    regs.bx = bx;
    regs.cx = cx;
    regs.dx = dx;
    pc::interrupt(kMouseDriver, regs);
    ax = regs.ax;
    bx = regs.bx;
    cx = regs.cx;
    dx = regs.dx;
}

void Mouse::show() {
    if (visible != 0) return;
    ax = 1;
    callDriver();
    visible = 1;
}

void Mouse::hide() {
    // The driver counts hides, so a repeated one would need an extra show to undo.
    if (visible == 0) return;
    ax = 2;
    callDriver();
    visible = 0;
}

int16_t Mouse::pressInfo(int16_t button) {
    ax = 5;
    bx = static_cast<uint16_t>(button);
    callDriver();
    status = static_cast<int16_t>(ax);
    count = static_cast<int16_t>(bx);
    pressX = static_cast<int16_t>(cx);
    pressY = static_cast<int16_t>(dx);
    return count;
}

int16_t Mouse::releaseInfo(int16_t button) {
    ax = 6;
    bx = static_cast<uint16_t>(button);
    callDriver();
    status = static_cast<int16_t>(ax);
    count = static_cast<int16_t>(bx);
    releaseX = static_cast<int16_t>(cx);
    releaseY = static_cast<int16_t>(dx);
    return count;
}

void Mouse::setHorizontalLimits(int16_t minCol, int16_t maxCol) {
    ax = 7;
    cx = toDriverUnits(minCol);
    dx = toDriverUnits(maxCol);
    callDriver();
}

void Mouse::setVerticalLimits(int16_t minRow, int16_t maxRow) {
    ax = 8;
    cx = toDriverUnits(minRow);
    dx = toDriverUnits(maxRow);
    callDriver();
}
