// The calls between the front end and the page's script, through the one
// object the page hands the module as `textmode` (pc/web/page/README.md
// describes it). Each is a thin wrapper: what to call, and the bytes in
// and out of the module's memory.
#ifndef PC_WEB_PAGE_CALLS_H
#define PC_WEB_PAGE_CALLS_H

#include <cstdint>
#include <string>

namespace pc::web {

// The page's next input event, as its script reported it.
struct PageEvent {
    enum Type : int32_t { Key = 1, Pointer = 2 };
    enum Modifier : int32_t { Shift = 1, Ctrl = 2, Alt = 4, Meta = 8, Composing = 16 };
    int32_t type = 0;
    int32_t modifiers = 0;
    int32_t buttons = 0;
    int32_t unused = 0;
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    // The DOM `key` and `code`, in UTF-8 and cut to fit.
    char key[32] = {};
    char code[32] = {};
};

// Gives the page `keyTaken(event)`, which says whether the program takes a
// key (textmode_key_taken, given the key in `keyFields`).
void connectPage(PageEvent* keyFields);

// Redraws runs of cells. `runs` holds, for each run, its row, column and
// count, then count UTF-16 glyphs, then count looks (CellLook::packed).
void drawRuns(const uint16_t* runs, int length);
// shape: 0 hidden, 1 underline, 2 block.
void showCursor(int row, int column, int shape);
// The page is up to date and the program waits for input.
void presented();
// Waits, without running anything, until the page has an input event.
void nextEvent(PageEvent& event);

// stream: 1 standard output, 2 standard error.
void writeOutput(int stream, const char* bytes, int size);
// The run is over: the page says so with `status`.
void ended(int status);
// Never returns, and nothing of the program runs again.
[[noreturn]] void stopForever();

// A file the page can read: its handle (0 and up), or the errno value that
// says why not, negated.
int openFile(const char* name);
// Up to `size` bytes from `offset`; the count (0 at the end), or a negated
// errno value.
int readFile(int handle, double offset, uint8_t* buffer, int size);
void closeFile(int handle);

}  // namespace pc::web

#endif
