// Runs a program's entry on a new emulated PC shown by a front end: the one
// run every home's front end shares (pc/virtual/front_end.h).
#ifndef PC_VIRTUAL_RUN_PROGRAM_H
#define PC_VIRTUAL_RUN_PROGRAM_H

#include "console/console.h"
#include "pc/shared/program_entry.h"
#include "pc/virtual/front_end.h"
#include "pc/virtual/machine.h"

namespace pc::virt {

// The machine set up as the front end says, the entry run on it, what
// standard output still holds written, then the front end finished. Returns
// the entry's status. Inline: the classes' console/ sits above this library.
inline int runProgram(FrontEnd& frontEnd, ProgramEntry entry, int argc, char* argv[]) {
    Machine machine(frontEnd.machineConfig());
    machine.setFrontEnd(&frontEnd);
    machine.setHandles(&frontEnd.handles());
    machine.setFiles(&frontEnd.files());
    Machine::install(&machine);

    int status = entry(argc, argv);
    flushOutput();
    frontEnd.finish(machine);
    Machine::install(nullptr);
    return status;
}

}  // namespace pc::virt

#endif
