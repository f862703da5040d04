// A table of Screen operations, from the ordinary to the hostile, run the
// same on DOS and on the emulated PC. Freestanding.
#ifndef TESTS_DOS_SCREEN_TABLE_H
#define TESTS_DOS_SCREEN_TABLE_H

#include "myscr/myscr.h"

namespace dostest {

// Calls checkpoint(1), checkpoint(2), ... after each group of operations.
constexpr int kScreenTableCheckpoints = 6;
void runScreenTable(Screen& screen, void (*checkpoint)(int number));

}  // namespace dostest

#endif
