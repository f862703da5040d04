// Reaches into a ScrollWindow so a test can give it any geometry and drive
// showPage on its own, without showFile's wait between pages.
#ifndef TESTS_SCROLL_WINDOW_PROBE_H
#define TESTS_SCROLL_WINDOW_PROBE_H

#include "myscrll/myscrll.h"

struct ScrollWindowProbe {
    static void setGeometry(ScrollWindow& window, int16_t x, int16_t y, int16_t width,
                            int16_t height) {
        window.x = x;
        window.y = y;
        window.width = width;
        window.height = height;
    }
    static bool open(ScrollWindow& window, const char* name) { return window.file.open(name); }
    static void close(ScrollWindow& window) { window.file.close(); }
    static bool readFailed(const ScrollWindow& window) { return window.file.failed(); }
};

#endif
