/*
 * Runs the entry on a machine with the default configuration and a front end that lives for this
 * one call, then hands its status to the page and the caller.
 */
#include "pc/web/run_in_page.h"

#include "pc/virtual/run_program.h"
#include "pc/web/page_calls.h"
#include "pc/web/web_front_end.h"

namespace pc::web {

int runInPage(const char*, ProgramEntry entry, int argc, char* argv[]) {
    WebFrontEnd frontEnd;
    virt::MachineConfig config;
    int status = virt::runProgram(frontEnd, config, entry, argc, argv, &frontEnd.files());
    ended(status);
    return status;
}

}  // namespace pc::web
