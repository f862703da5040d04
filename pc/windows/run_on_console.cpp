#include "pc/windows/run_on_console.h"

#include "console/console.h"
#include "pc/virtual/machine.h"
#include "pc/windows/console_front_end.h"

namespace pc::win {

int runOnConsole(const char* program, ProgramEntry entry, int argc, char* argv[]) {
    ConsoleFrontEnd frontEnd(program);
    virt::MachineConfig config;
    config.mousePresent = frontEnd.mouseAvailable();
    virt::Machine machine(config);
    machine.setFrontEnd(&frontEnd);
    machine.setHandles(&frontEnd.handles());
    virt::Machine::install(&machine);

    int status = entry(argc, argv);
    flushOutput();
    frontEnd.finish(machine);
    virt::Machine::install(nullptr);
    return status;
}

}  // namespace pc::win
