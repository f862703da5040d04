/*
 * Keeps the front end on the stack for the whole run, so it is destroyed only after
 * virt::runProgram returns.
 */
#include "pc/windows/run_on_console.h"

#include "pc/virtual/run_program.h"
#include "pc/windows/console_front_end.h"

namespace pc::win {

int runOnConsole(const char* program, ProgramEntry entry, int argc, char* argv[]) {
    ConsoleFrontEnd frontEnd(program);
    return virt::runProgram(frontEnd, entry, argc, argv);
}

}  // namespace pc::win
