/*
 * Reports the status only after `runProgram` has flushed standard output and finished the front
 * end, which must outlive that call.
 */
#include "pc/web/run_in_page.h"

#include "pc/virtual/run_program.h"
#include "pc/web/page_calls.h"
#include "pc/web/web_front_end.h"

namespace pc::web {

int runInPage(const char*, ProgramEntry entry, int argc, char* argv[]) {
    WebFrontEnd frontEnd;
    int status = virt::runProgram(frontEnd, entry, argc, argv);
    ended(status);
    return status;
}

}  // namespace pc::web
