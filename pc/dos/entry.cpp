// The DOS program around one entry function, named at compile time by
// TEXTMODE_DOS_ENTRY (filepagerMain, screendemoMain or mousedemoMain).
#include "mymou/mousedemo.h"
#include "myscr/screendemo.h"
#include "myscrll/myscrll.h"
#include "pc/dos/startup.h"

int programMain(int argc, char* argv[]) { return TEXTMODE_DOS_ENTRY(argc, argv); }
