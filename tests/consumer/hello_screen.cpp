// The smallest program of someone else's that uses the installed package:
// it frames a greeting with Screen, waits for a key and ends, on an
// emulated PC shown by the terminal front end. Its one line of output is
// never flushed by the program: the host writes it at the end.
#include "console/console.h"
#include "myscr/myscr.h"
#include "pc/terminal/run_on_terminal.h"

namespace {

// Code page 437's double-line box.
constexpr int16_t kTopLeft = 0xC9, kTopRight = 0xBB, kBottomLeft = 0xC8, kBottomRight = 0xBC;
constexpr int16_t kAcross = 0xCD, kDown = 0xBA;

void frame(Screen& screen, int16_t col, int16_t row, int16_t width, int16_t height, int16_t attr) {
    screen.fill(col, row, width, height, attr);
    const int16_t right = static_cast<int16_t>(col + width - 1);
    const int16_t bottom = static_cast<int16_t>(row + height - 1);
    for (int16_t c = col; c <= right; ++c) {
        screen.putChar(c, row, attr, kAcross);
        screen.putChar(c, bottom, attr, kAcross);
    }
    for (int16_t r = row; r <= bottom; ++r) {
        screen.putChar(col, r, attr, kDown);
        screen.putChar(right, r, attr, kDown);
    }
    screen.putChar(col, row, attr, kTopLeft);
    screen.putChar(right, row, attr, kTopRight);
    screen.putChar(col, bottom, attr, kBottomLeft);
    screen.putChar(right, bottom, attr, kBottomRight);
}

int hello() {
    Screen screen;
    frame(screen, 20, 9, 40, 5, 0x1F);
    screen.writeText(26, 11, KEEP_ATTRIBUTE, "drawn by an installed Screen");
    screen.hideCursor();
    consumeKey();
    printOut("hello from an installed Screen: key taken\n");
    return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
    return pc::term::runOnTerminal(
        "hello_screen", [](int, char*[]) { return hello(); }, argc, argv);
}
