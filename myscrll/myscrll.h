// ScrollWindow: shows a text file a page at a time inside a rectangle of the
// screen, turning the page on a key or a press of the left mouse button.
#ifndef MYSCRLL_MYSCRLL_H
#define MYSCRLL_MYSCRLL_H

#include <stdint.h>

#include "console/textfile.h"
#include "mymou/mymou.h"
#include "myscr/myscr.h"

[[maybe_unused]] static const char kMyscrllHeaderId[] = "@(#)myscrll.h 1.00 04/05/91";

class ScrollWindow {
public:
    enum ShowResult : int16_t {
        kShown,       // every page was shown and the screen put back
        kOpenFailed,  // nothing was drawn; error() says why
        kReadFailed,  // the display ended at a read error; error() says why
        kNoMemory,    // nothing was drawn: the screen could not be saved
    };

    ScrollWindow();
    ~ScrollWindow();
    ScrollWindow(const ScrollWindow&) = delete;
    ScrollWindow& operator=(const ScrollWindow&) = delete;

    // False when the Screen could not be allocated: the window cannot draw.
    bool hasScreen() const { return screen != nullptr; }
    ShowResult showFile(const char* name);
    // Blanks the window and shows the next page: 1 when the file ended
    // during the page, 0 when the page filled first.
    int16_t showPage();
    void waitForUser();
    // The platform's code for the last open or read failure.
    int error() const { return file.error(); }

private:
    // Lets a fuzz target or test give the window any geometry and open its
    // file, to drive showPage on its own.
    friend struct ScrollWindowProbe;

    int16_t x;
    int16_t y;
    int16_t width;
    int16_t height;
    TextFile file;
    Screen* screen;
    Mouse mouse;
};

// The program: filepager FILE. Returns its exit status.
int filepagerMain(int argc, char* argv[]);

#endif
