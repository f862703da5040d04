// The program on the Windows console, running the entry named by
// PROGRAM_ENTRY.
#include "pc/windows/run_on_console.h"

#ifndef PROGRAM_ENTRY
#error "PROGRAM_ENTRY names the entry function of the program"
#endif
#ifndef PROGRAM_NAME
#error "PROGRAM_NAME names the program in messages"
#endif

int PROGRAM_ENTRY(int argc, char* argv[]);

int main(int argc, char* argv[]) {
    return pc::win::runOnConsole(PROGRAM_NAME, PROGRAM_ENTRY, argc, argv);
}
