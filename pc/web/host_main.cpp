// The program in a web page, running the entry named by PROGRAM_ENTRY. The
// page calls main with the arguments it chose (pc/web/page/README.md).
#include "pc/shared/built_program.h"
#include "pc/web/run_in_page.h"

int main(int argc, char* argv[]) {
    return pc::web::runInPage(PROGRAM_NAME, PROGRAM_ENTRY, argc, argv);
}
