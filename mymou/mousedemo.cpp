// The mousedemo program: until a key is pressed, reports left presses and
// right and middle releases, and moves the pointer's limits on the releases.
#include "mymou/mousedemo.h"

[[maybe_unused]] static const char kMousedemoId[] = "@(#)mousedemo.cpp 1.10 05/22/91";

#include "console/console.h"
#include "console/program_options.h"
#include "mymou/mymou.h"

static const char kMousedemoUsage[] =
    "usage: mousedemo\n"
    "Prints where the mouse's left button is pressed and its right and middle\n"
    "buttons released, until a key is pressed.\n"
    "\n"
    "A right release frees the pointer to the whole page, a middle release\n"
    "keeps it to columns 5-20, rows 5-10.\n"
    "\n"
    "  --help     print this help and exit\n"
    "  --version  print the version and exit\n"
    "Any other argument is ignored.\n"
    "\n"
    "Exit status: 0 a key ended it, 1 standard output could not be written or\n"
    "there was no key to read, 130 ended by Ctrl-C.\n"
    "The manual page: mousedemo(1).\n";

int mousedemoMain(int argc, char* argv[]) {
    int status = 0;
    // A true answer ends the program with the stored status before the mouse driver is touched.
    if (answerOptions(ProgramHelp{"mousedemo", kMousedemoUsage}, &argc, &argv, &status)) {
        return status;
    }
    // The constructor resets the driver, and the destructor hides a pointer still showing on
    // either return below.
    Mouse mouse;
    mouse.show();
    bool keyed = false;
    while (!keyed) {
        // The query clears the driver's count, so several presses between two passes give one
        // line, with one position.
        if (mouse.pressInfo(0) != 0) {
            // The pointer is hidden while printing because the driver puts back the cell it saved
            // under it, which could overwrite new text.
            mouse.hide();
            printOut("pressed :  x = %d, y = %d\n", mouse.pressX, mouse.pressY);
            mouse.show();
        }
        if (mouse.releaseInfo(1) != 0) {
            mouse.hide();
            printOut("released :  x = %d, y = %d\n", mouse.releaseX, mouse.releaseY);
            mouse.show();
            mouse.setHorizontalLimits(0, 79);
            mouse.setVerticalLimits(0, 24);
        }
        // This comes after the right button's test, so when both were released within one pass the
        // narrow limits are set last and hold.
        if (mouse.releaseInfo(2) != 0) {
            mouse.hide();
            printOut("middle :  x = %d, y = %d\n", mouse.releaseX, mouse.releaseY);
            mouse.show();
            mouse.setHorizontalLimits(5, 20);
            mouse.setVerticalLimits(5, 10);
        }
        // The key is tested after the buttons, so a pass that finds one has already reported its
        // clicks.
        if (keyAvailable() != 0) {
            consumeKey();
            keyed = true;
        }
        // A closed pipe or a full disk ends the demonstration as a failure.
        if (outputFailed()) break;
    }
    // Both ways out of the loop meet here. Buffered output may fail only when flushed, so status 0
    // depends on this call too.
    if (!flushOutput()) {
        printError("mousedemo: cannot write standard output\n");
        return 1;
    }
    return 0;
}
