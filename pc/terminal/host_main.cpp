// The program on a Linux terminal, running the entry named by PROGRAM_ENTRY.
#include "pc/shared/built_program.h"
#include "pc/terminal/run_on_terminal.h"

int main(int argc, char* argv[]) {
    return pc::term::runOnTerminal(PROGRAM_NAME, PROGRAM_ENTRY, argc, argv);
}
