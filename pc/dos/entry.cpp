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

int programMain(int argc, char* argv[]) { return TEXTMODE_DOS_ENTRY(argc, argv); }
