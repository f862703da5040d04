// The DOS program around one entry function, named by the build in
// TEXTMODE_DOS_ENTRY, so this layer knows no program.
#include "pc/dos/startup.h"

#ifndef TEXTMODE_DOS_ENTRY
#error "TEXTMODE_DOS_ENTRY names the entry function of the program"
#endif

int TEXTMODE_DOS_ENTRY(int argc, char* argv[]);

int programMain(int argc, char* argv[]) { return TEXTMODE_DOS_ENTRY(argc, argv); }
