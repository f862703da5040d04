// The screendemo program: a coloured block, five lines of text and three
// scrolls of rectangles, with a pause for a key before each scroll and at
// the end.
#include "myscr/screendemo.h"

// Runs a fixed drawing sequence on one Screen, after the option check has had its chance to end
// the program. Later steps build on what earlier ones left on the page, so their order matters:
// the text takes its colours from the block, and the scrolls move both.
[[maybe_unused]] static const char kScreendemoId[] = "@(#)screendemo.cpp 1.00 05/22/91";

#include "console/console.h"
#include "console/program_options.h"
#include "myscr/myscr.h"

static const char kScreendemoUsage[] =
    "usage: screendemo\n"
    "Draws a coloured block and five lines of text on a PC text page, then\n"
    "scrolls parts of the page three times.\n"
    "\n"
    "Each key goes on to the next step; after the last one the screen is put\n"
    "back as it was.\n"
    "\n"
    "  --help     print this help and exit\n"
    "  --version  print the version and exit\n"
    "Any other argument is ignored.\n"
    "\n"
    "Exit status: 0 the demonstration ran to its end, 1 there was nothing to\n"
    "draw on, 130 ended by Ctrl-C.\n"
    "The manual page: screendemo(1).\n";

int screendemoMain(int argc, char* argv[]) {
    int status = 0;
    if (answerOptions(ProgramHelp{"screendemo", kScreendemoUsage}, &argc, &argv, &status)) {
        return status;
    }
    static const char* const kLines[] = {
        "this is a test. this is a test. line 1", "this is a test. this is a test. line 2",
        "this is a test. this is a test. line 3", "this is a test. this is a test. line 4",
        "this is a test. this is a test. line 5",
    };
    Screen screen;
    screen.fill(0, 0, 80, 24, KEEP_ATTRIBUTE);
    screen.fill(1, 5, 15, 5, 0x2F);
    // `n` counts from 1: n = 1 puts kLines[0] on row 5, n = 5 puts kLines[4] on row 9, the block's
    // last row. KEEP_ATTRIBUTE leaves the block's 0x2F under the first 15 characters.
    for (int16_t n = 1; n <= 5; ++n) {
        screen.writeText(1, static_cast<int16_t>(4 + n), KEEP_ATTRIBUTE, kLines[n - 1]);
    }
    consumeKey();
    // Columns 5 to 14, rows 3 to 7: two rows above the block and its first three.
    screen.scroll(SCROLL_UP, 5, 3, 10, 5, "");
    consumeKey();
    screen.scroll(SCROLL_DOWN, 5, 3, 10, 5, "");
    consumeKey();
    // Columns 32 to 41 take in the "line n" ends of the texts, which start at column 33.
    screen.scroll(SCROLL_UP, 32, 5, 10, 5, " the line last.");
    consumeKey();
    return 0;
}
