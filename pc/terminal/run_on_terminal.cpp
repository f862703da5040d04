#include "pc/terminal/run_on_terminal.h"

#include <clocale>
#include <csignal>

#include "console/console.h"
#include "pc/terminal/terminal_front_end.h"
#include "pc/virtual/machine.h"

namespace pc::term {

int runOnTerminal(const char* program, ProgramEntry entry, int argc, char* argv[]) {
    std::setlocale(LC_CTYPE, "");
    // A closed pipe is a failed write the program reports, not a silent death.
    std::signal(SIGPIPE, SIG_IGN);

    TerminalFrontEnd frontEnd(program);
    virt::MachineConfig config;
    config.adapter = frontEnd.adapter();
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

}  // namespace pc::term
