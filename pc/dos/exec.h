// Running another program from one of ours: DOS's EXEC, for the tools that
// run a program under them (RUNERR.COM, the tests' LAUNCH.COM).
#ifndef PC_DOS_EXEC_H
#define PC_DOS_EXEC_H

#include <stdint.h>

namespace pc::dos {

// Gives DOS back all but this program's own 64 KiB (code, data and stack),
// so a program it runs has the rest.
void keepOnlyOwnSegment();

// Runs `program` (INT 21h AX = 4B00h) with `args[0..count)` as its command
// tail, a copy of our environment and our FCBs. Returns DOS's error code, or
// 0 once the program has run (INT 21h AH = 4Dh then gives its status).
uint16_t execute(const char* program, char* const* args, int count);

}  // namespace pc::dos

#endif
