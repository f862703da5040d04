// The DOS program around one entry function, named at compile time by
// TEXTMODE_DOS_ENTRY (filepagerMain, screendemoMain or mousedemoMain), and
// its name for messages, TEXTMODE_DOS_NAME.
#include "mymou/mousedemo.h"
#include "myscr/screendemo.h"
#include "myscrll/myscrll.h"
#include "pc/dos/put_back.h"
#include "pc/dos/startup.h"

#define TEXTMODE_DOS_STRING(name) #name
#define TEXTMODE_DOS_NAME_OF(name) TEXTMODE_DOS_STRING(name)
extern "C" const char dosProgramName[] = TEXTMODE_DOS_NAME_OF(TEXTMODE_DOS_NAME);

int programMain(int argc, char* argv[]) { return TEXTMODE_DOS_ENTRY(argc, argv); }
