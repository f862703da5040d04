// What a home's host main gets from the build, the same on every home, DOS
// included: the entry function of the program it runs (PROGRAM_ENTRY) and
// the program's name in messages (PROGRAM_NAME, a string). The host main is
// compiled once per program; it includes this header alone of the entry.
#ifndef PC_SHARED_BUILT_PROGRAM_H
#define PC_SHARED_BUILT_PROGRAM_H

#include "pc/shared/program_entry.h"

#ifndef PROGRAM_ENTRY
#error "PROGRAM_ENTRY names the entry function of the program"
#endif
#ifndef PROGRAM_NAME
#error "PROGRAM_NAME names the program in messages"
#endif

int PROGRAM_ENTRY(int argc, char* argv[]);

#endif
