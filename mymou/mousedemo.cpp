// The mousedemo program: until a key is pressed, reports left presses and
// right and middle releases, and moves the pointer's limits on the releases.
#include "mymou/mousedemo.h"

[[maybe_unused]] static const char kMousedemoId[] = "@(#)mousedemo.cpp 1.10 05/22/91";

#include "console/console.h"
#include "mymou/mymou.h"

int mousedemoMain(int, char*[]) {
    Mouse mouse;
    mouse.show();
    bool keyed = false;
    while (!keyed) {
        if (mouse.pressInfo(0) != 0) {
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
        if (mouse.releaseInfo(2) != 0) {
            mouse.hide();
            printOut("middle :  x = %d, y = %d\n", mouse.releaseX, mouse.releaseY);
            mouse.show();
            mouse.setHorizontalLimits(5, 20);
            mouse.setVerticalLimits(5, 10);
        }
        if (keyAvailable() != 0) {
            consumeKey();
            keyed = true;
        }
        // A closed pipe or a full disk ends the demonstration as a failure.
        if (outputFailed()) break;
    }
    if (!flushOutput()) {
        printError("mousedemo: cannot write standard output\n");
        return 1;
    }
    return 0;
}
