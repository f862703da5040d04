// A program as every home runs it: its entry, a main under a name of its
// own (filepagerMain, ...), so that one host main serves every program.
#ifndef PC_SHARED_PROGRAM_ENTRY_H
#define PC_SHARED_PROGRAM_ENTRY_H

namespace pc {

using ProgramEntry = int (*)(int argc, char* argv[]);

}  // namespace pc

#endif
