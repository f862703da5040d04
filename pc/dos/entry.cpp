// The DOS program around one entry function, named by the build in
// TEXTMODE_DOS_ENTRY, so this layer knows no program; TEXTMODE_DOS_NAME is
// the program's name in the messages of the DOS layer.
#include "pc/dos/put_back.h"
#include "pc/dos/startup.h"

#ifndef TEXTMODE_DOS_ENTRY
#error "TEXTMODE_DOS_ENTRY names the entry function of the program"
#endif
#ifndef TEXTMODE_DOS_NAME
#error "TEXTMODE_DOS_NAME names the program in messages"
#endif

#define TEXTMODE_DOS_STRING(name) #name
#define TEXTMODE_DOS_NAME_OF(name) TEXTMODE_DOS_STRING(name)
extern "C" const char dosProgramName[] = TEXTMODE_DOS_NAME_OF(TEXTMODE_DOS_NAME);

int TEXTMODE_DOS_ENTRY(int argc, char* argv[]);

// DOS asks a program for its usage with /?, which the programs know as
// --help; as anywhere else, after "--" it is an argument like any other.
int programMain(int argc, char* argv[]) {
    static char help[] = "--help";
    if (argc >= 2 && argv[1][0] == '/' && argv[1][1] == '?' && argv[1][2] == '\0') argv[1] = help;
    return TEXTMODE_DOS_ENTRY(argc, argv);
}
