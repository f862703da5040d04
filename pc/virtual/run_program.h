// Runs a program's entry on a new emulated PC shown by a host's front end:
// the part every host's main shares.
#ifndef PC_VIRTUAL_RUN_PROGRAM_H
#define PC_VIRTUAL_RUN_PROGRAM_H

#include "console/console.h"
#include "pc/virtual/machine.h"

namespace pc::virt {

using ProgramEntry = int (*)(int argc, char* argv[]);

// HostFrontEnd is a FrontEnd that also provides the standard handles and a
// finish(Machine&) that gives the host's device back after the last output.
// `files` stands in for the host's files where the host has none of its own.
template <typename HostFrontEnd>
int runProgram(HostFrontEnd& frontEnd, const MachineConfig& config, ProgramEntry entry, int argc,
               char* argv[], FileSystem* files = nullptr) {
    Machine machine(config);
    machine.setFrontEnd(&frontEnd);
    machine.setHandles(&frontEnd.handles());
    machine.setFiles(files);
    Machine::install(&machine);

    int status = entry(argc, argv);
    flushOutput();
    frontEnd.finish(machine);
    Machine::install(nullptr);
    return status;
}

}  // namespace pc::virt

#endif
