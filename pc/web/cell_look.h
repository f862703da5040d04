// How a cell of the page looks in the browser: its code page 437 glyph
// through the table every front end shares, and its attribute byte as
// the 16 PC colours and blinking.
#ifndef PC_WEB_CELL_LOOK_H
#define PC_WEB_CELL_LOOK_H

#include <cstdint>

namespace pc::web {

struct CellLook {
    // The Unicode character that shows the cell's byte (U+0020 for 00h,
    // U+00A0 for FFh); every one lies in the Basic Multilingual Plane.
    char32_t glyph = U' ';
    // PC colour numbers: blue, green, red, intensity from bit 0.
    int foreground = 7;
    int background = 0;
    bool blink = false;

    // Foreground in bits 0-3, background in bits 4-7, blink in bit 8: one
    // small integer per cell for the page's script.
    int packed() const { return foreground | background << 4 | (blink ? 1 << 8 : 0); }
};

// As a colour adapter starts, with blinking enabled: bit 7 of the
// attribute is blink and the background one of the eight dark colours.
CellLook lookOf(uint16_t cell);

}  // namespace pc::web

#endif
