#include "pc/terminal/run_on_terminal.h"

#include <clocale>
#include <csignal>

#include "pc/terminal/terminal_front_end.h"
#include "pc/virtual/run_program.h"

namespace pc::term {

int runOnTerminal(const char* program, ProgramEntry entry, int argc, char* argv[]) {
    std::setlocale(LC_CTYPE, "");
    // A closed pipe is a failed write the program reports, not a silent death.
    std::signal(SIGPIPE, SIG_IGN);

    TerminalFrontEnd frontEnd(program);
    return virt::runProgram(frontEnd, entry, argc, argv);
}

}  // namespace pc::term
