// Runs a program's entry on an emulated PC shown by the web page that
// loaded the module: the one call a host main needs.
#ifndef PC_WEB_RUN_IN_PAGE_H
#define PC_WEB_RUN_IN_PAGE_H

#include "pc/shared/program_entry.h"

namespace pc::web {

// Sets up the machine and the front end, runs `entry`, writes what standard
// output still holds, shows the last page and tells the page the run ended
// with the entry's status, which it returns. `program` names the program, as
// the other hosts' calls do (the page names it itself: the front end here
// has no message of its own). Ctrl-C ends the run with status 130 and never
// returns.
int runInPage(const char* program, ProgramEntry entry, int argc, char* argv[]);

}  // namespace pc::web

#endif
