// The smallest program of someone else's that uses the installed web
// package: it writes a greeting under a double line with Screen, and a
// blinking star, puts a block cursor on a green mark under them and waits
// for a key; then it moves the cursor to a red mark and makes it an
// underline, waits for another key, turns that mark yellow under the cursor,
// waits for a third and ends, on an emulated PC shown by the page. Its one
// line of output is never flushed by the program: the front end writes it at
// the end.
#include "console/console.h"
#include "myscr/myscr.h"
#include "pc/pc.h"
#include "pc/web/run_in_page.h"

namespace {

constexpr int16_t kDoubleLine = 0xCD;  // code page 437's ═

int hello(int, char*[]) {
    Screen screen;
    screen.fill(20, 9, 40, 3, 0x1F);  // white on blue
    for (int16_t col = 20; col < 60; ++col) screen.putChar(col, 9, KEEP_ATTRIBUTE, kDoubleLine);
    screen.writeText(26, 10, KEEP_ATTRIBUTE, "drawn by an installed Screen");
    // Bit 7 of an attribute blinks on a colour adapter: a blinking yellow
    // star on the blue.
    screen.putChar(56, 10, 0x9E, '*');
    // The marks the cursor sits on, each in a colour of its own: the cursor
    // is drawn in the colour of the character under it.
    screen.putChar(40, 15, 0x0A, '>');  // light green on black
    screen.putChar(10, 20, 0x0C, '>');  // light red on black
    screen.setCursor(40, 15);
    // Scan lines 0-7 of a colour adapter's eight, through the BIOS as a DOS
    // program would: a block, where the Screen's own cursor is an underline.
    pc::Registers regs;
    regs.setAh(0x01);
    regs.cx = 0x0007;
    pc::interrupt(0x10, regs);
    consumeKey();
    // The page follows a cursor that moves and changes shape mid-run.
    screen.setCursor(10, 20);
    regs.setAh(0x01);
    regs.cx = 0x0607;
    pc::interrupt(0x10, regs);
    consumeKey();
    // ... and follows the character under it when that changes colour.
    screen.putChar(10, 20, 0x0E, '>');  // yellow on black
    consumeKey();
    printOut("hello from an installed Screen: key taken\n");
    return 0;
}

}  // namespace

int main(int argc, char* argv[]) { return pc::web::runInPage("hello", hello, argc, argv); }
