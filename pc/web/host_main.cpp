// The program in a web page, running the entry named by PROGRAM_ENTRY. The
// page calls main with the arguments it chose (pc/web/page/README.md).
#include "pc/web/run_in_page.h"

#ifndef PROGRAM_ENTRY
#error "PROGRAM_ENTRY names the entry function of the program"
#endif
#ifndef PROGRAM_NAME
#error "PROGRAM_NAME names the program in messages"
#endif

int PROGRAM_ENTRY(int argc, char* argv[]);

int main(int argc, char* argv[]) {
    return pc::web::runInPage(PROGRAM_NAME, PROGRAM_ENTRY, argc, argv);
}
