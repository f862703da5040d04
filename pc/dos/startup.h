// The function each DOS program provides; the startup stub calls it with
// the command tail split into arguments and exits with its result.
#ifndef PC_DOS_STARTUP_H
#define PC_DOS_STARTUP_H

int programMain(int argc, char* argv[]);

#endif
