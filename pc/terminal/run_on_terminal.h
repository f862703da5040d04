// Runs a program's entry on an emulated PC shown by the terminal: the one
// call a host main needs.
#ifndef PC_TERMINAL_RUN_ON_TERMINAL_H
#define PC_TERMINAL_RUN_ON_TERMINAL_H

#include "pc/shared/program_entry.h"

namespace pc::term {

// Sets up the machine and the front end, runs `entry`, writes what standard
// output still holds and gives the terminal back as it was. Returns the
// entry's status. `program` names the program in messages.
int runOnTerminal(const char* program, ProgramEntry entry, int argc, char* argv[]);

}  // namespace pc::term

#endif
