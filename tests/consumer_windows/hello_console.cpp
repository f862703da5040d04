// The smallest Windows program of someone else's on the installed package:
// it reads a cell of the text page through Screen, asks the mouse driver
// whether it answers, and prints both; it draws nothing, so it needs no
// console to show a page on.
#include "console/console.h"
#include "mymou/mymou.h"
#include "myscr/myscr.h"
#include "pc/windows/run_on_console.h"

int main(int argc, char* argv[]) {
    return pc::win::runOnConsole(
        "hello_console",
        [](int, char*[]) {
            Screen screen;
            SavedRegion* corner = screen.saveRegion(0, 0, 1, 1);
            Mouse mouse;
            printOut("hello from an installed Screen: cell %x, mouse %d\n", corner->cells[0],
                     mouse.pressInfo(0));
            return 0;
        },
        argc, argv);
}
