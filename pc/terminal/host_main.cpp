// The program on a Linux terminal: an emulated PC with the terminal as its
// screen, keyboard and mouse, running the entry named by PROGRAM_ENTRY.
#include <clocale>
#include <csignal>

#include "console/console.h"
#include "pc/terminal/terminal_front_end.h"
#include "pc/virtual/machine.h"

#ifndef PROGRAM_ENTRY
#error "PROGRAM_ENTRY names the entry function of the program"
#endif
#ifndef PROGRAM_NAME
#error "PROGRAM_NAME names the program in messages"
#endif

int PROGRAM_ENTRY(int argc, char* argv[]);

int main(int argc, char* argv[]) {
    std::setlocale(LC_CTYPE, "");
    // A closed pipe is a failed write the program reports, not a silent death.
    std::signal(SIGPIPE, SIG_IGN);

    pc::term::TerminalFrontEnd frontEnd(PROGRAM_NAME);
    pc::virt::MachineConfig config;
    config.adapter = frontEnd.adapter();
    pc::virt::Machine machine(config);
    machine.setFrontEnd(&frontEnd);
    machine.setHandles(&frontEnd.handles());
    pc::virt::Machine::install(&machine);

    int status = PROGRAM_ENTRY(argc, argv);
    flushOutput();
    frontEnd.finish(machine);
    pc::virt::Machine::install(nullptr);
    return status;
}
