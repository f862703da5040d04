// Runs a program's entry on an emulated PC shown by the Windows console:
// the one call a host main needs.
#ifndef PC_WINDOWS_RUN_ON_CONSOLE_H
#define PC_WINDOWS_RUN_ON_CONSOLE_H

namespace pc::win {

using ProgramEntry = int (*)(int argc, char* argv[]);

// Sets up the machine and the front end, runs `entry`, writes what standard
// output still holds and gives the console back as it was. Returns the
// entry's status. `program` names the program in messages.
int runOnConsole(const char* program, ProgramEntry entry, int argc, char* argv[]);

}  // namespace pc::win

#endif
