// Runs a program's entry on an emulated PC shown by the Windows console:
// the one call a host main needs.
#ifndef PC_WINDOWS_RUN_ON_CONSOLE_H
#define PC_WINDOWS_RUN_ON_CONSOLE_H

#include "pc/shared/program_entry.h"

namespace pc::win {

// Sets up the machine and the front end, runs `entry`, writes what standard
// output still holds and gives the console back as it was. Returns the
// entry's status. `program` names the program in messages. A file name in
// `argv` is taken as UTF-8 where it is valid UTF-8, otherwise in the ANSI
// code page, as a narrow main gets it; the programs' own mains give UTF-8
// from the wide command line.
int runOnConsole(const char* program, ProgramEntry entry, int argc, char* argv[]);

}  // namespace pc::win

#endif
