// The program on real DOS, running the entry named by PROGRAM_ENTRY: the
// startup stub calls programMain, and the DOS layer names the program in
// its own messages by dosProgramName.
#include "pc/dos/put_back.h"
#include "pc/dos/startup.h"
#include "pc/shared/built_program.h"

extern "C" const char dosProgramName[] = PROGRAM_NAME;

// DOS asks a program for its usage with /?, which the programs know as
// --help; as anywhere else, after "--" it is an argument like any other.
int programMain(int argc, char* argv[]) {
    static char help[] = "--help";
    if (argc >= 2 && argv[1][0] == '/' && argv[1][1] == '?' && argv[1][2] == '\0') argv[1] = help;
    return PROGRAM_ENTRY(argc, argv);
}
