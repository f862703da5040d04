// Mouse: the mouse driver's interrupt interface (INT 33h) in text mode.
// Positions are the driver's units, 8 to a text cell each way.
#ifndef MYMOU_MYMOU_H
#define MYMOU_MYMOU_H

#include <stdint.h>

[[maybe_unused]] static const char kMymouHeaderId[] = "@(#)mymou.h 1.10 05/22/91";

class Mouse {
public:
    Mouse() {
        visible = 0;
        installed = 0;
        ax = bx = cx = dx = 0;
        callDriver();  // function 0: reset; a driver answers with AX non-zero
        if (ax != 0) {
            installed = 1;
            ax = 0x000A;  // define text cursor
            bx = 0;       // software cursor
            cx = 0x00FF;  // screen mask: keep the character, clear the attribute
            dx = 0x7100;  // cursor mask: blue on grey under the pointer
            callDriver();
        }
    }
    ~Mouse() {
        if (installed != 0 && visible != 0) hide();
    }
    Mouse(const Mouse&) = delete;
    Mouse& operator=(const Mouse&) = delete;

    void callDriver();
    void show();
    void hide();
    // Presses (releases) of `button` since the last such query; the driver
    // resets the count as it answers. 0 left, 1 right, 2 middle.
    int16_t pressInfo(int16_t button);
    int16_t releaseInfo(int16_t button);
    void setHorizontalLimits(int16_t minCol, int16_t maxCol);
    void setVerticalLimits(int16_t minRow, int16_t maxRow);

    int16_t pressX = 0;
    int16_t pressY = 0;
    int16_t releaseX = 0;
    int16_t releaseY = 0;
    int16_t visible;
    int16_t count = 0;
    int16_t status = 0;
    int16_t installed;
    // The register block of the last driver request, as it came back.
    uint16_t ax;
    uint16_t bx;
    uint16_t cx;
    uint16_t dx;
};

#endif
