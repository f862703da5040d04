// The filepager program: shows the file named on its command line.
#include "console/console.h"
#include "myscrll/myscrll.h"
#include "pc/pc.h"

[[maybe_unused]] static const char kFilepagerId[] = "@(#)filepager.cpp 1.00 04/04/91";

int filepagerMain(int argc, char* argv[]) {
    // Constructed before the argument check, so even a usage error resets the mouse driver.
    ScrollWindow window;
    if (argc != 2) {
        printError("usage: filepager FILE\n");
        return 2;
    }
    // Must precede showFile, which uses the screen pointer without testing it.
    if (!window.hasScreen()) {
        printError("filepager: not enough memory\n");
        return 1;
    }
    const char* name = argv[1];
    switch (window.showFile(name)) {
    case ScrollWindow::kShown:
        return 0;
    case ScrollWindow::kOpenFailed:
        printError("filepager: cannot open %s: %s\n", name, pc::errorText(window.error()));
        return 1;
    case ScrollWindow::kReadFailed:
        // Pages read before the error were already displayed, and showFile has restored the screen
        // by now.
        printError("filepager: error reading %s: %s\n", name, pc::errorText(window.error()));
        return 1;
    case ScrollWindow::kNoMemory:
        printError("filepager: not enough memory\n");
        return 1;
    }
    // Reached only if the result matches none of the cases above.
    return 1;
}
