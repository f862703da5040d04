// What a host main of a front end needs from the build: the entry function
// of the program it runs (PROGRAM_ENTRY) and the program's name in messages
// (PROGRAM_NAME). One host main source serves every program of a front end.
#ifndef PC_SHARED_PROGRAM_ENTRY_H
#define PC_SHARED_PROGRAM_ENTRY_H

#ifndef PROGRAM_ENTRY
#error "PROGRAM_ENTRY names the entry function of the program"
#endif
#ifndef PROGRAM_NAME
#error "PROGRAM_NAME names the program in messages"
#endif

int PROGRAM_ENTRY(int argc, char* argv[]);

#endif
