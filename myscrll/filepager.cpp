// The filepager program: shows the file named on its command line.
#include "console/console.h"
#include "console/program_options.h"
#include "myscrll/myscrll.h"
#include "pc/pc.h"

// Turns the command line into one ScrollWindow::showFile call and its result into a message and an
// exit status. Options are answered before the window exists, and the window must have its Screen
// before showFile may be called.
[[maybe_unused]] static const char kFilepagerId[] = "@(#)filepager.cpp 1.00 04/04/91";

static const char kFilepagerUsage[] =
    "usage: filepager [--] FILE\n"
    "Shows FILE, a DOS text file, 15 lines at a time in a window of a PC text\n"
    "page.\n"
    "\n"
    "Any key or a press of the left mouse button turns to the next page; after\n"
    "the last page the screen is put back as it was.\n"
    "\n"
    "  --help     print this help and exit\n"
    "  --version  print the version and exit\n"
    "  --         end the options: FILE may then start with a dash\n"
    "\n"
    "Exit status: 0 every page shown, 1 FILE could not be read or shown,\n"
    "2 not exactly one FILE, 130 ended by Ctrl-C.\n"
    "The manual page: filepager(1).\n";

int filepagerMain(int argc, char* argv[]) {
    int status = 0;
    if (answerOptions(ProgramHelp{"filepager", kFilepagerUsage}, &argc, &argv, &status)) {
        return status;
    }
    ScrollWindow window;
    // The program's name counts too, so 2 means exactly one FILE.
    if (argc != 2) {
        printError("usage: filepager FILE\n");
        return 2;
    }
    // showFile uses the Screen pointer without testing it, so a failed allocation has to end the
    // program here.
    if (!window.hasScreen()) {
        printError("filepager: not enough memory\n");
        return 1;
    }
    const char* name = argv[1];
    switch (window.showFile(name)) {
    case ScrollWindow::kShown: return 0;
    case ScrollWindow::kOpenFailed:
        printError("filepager: cannot open %s: %s\n", name, pc::errorText(window.error()));
        return 1;
    // The pages read before the error have been shown, and showFile has already restored the old
    // page, so this message is not wiped out by that.
    case ScrollWindow::kReadFailed:
        printError("filepager: error reading %s: %s\n", name, pc::errorText(window.error()));
        return 1;
    case ScrollWindow::kNoMemory: printError("filepager: not enough memory\n"); return 1;
    }
    // Each ShowResult value returns inside the switch; this gives any other value a failure
    // status.
    return 1;
}
