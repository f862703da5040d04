#include "pc/terminal/cell_style.h"

namespace pc::term {

namespace {
// The PC numbers its colours blue-green-red from bit 0; terminals number
// them red-green-blue.
constexpr int kPcToTerminal[8] = {0, 4, 2, 6, 1, 5, 3, 7};

CellStyle monochrome(uint8_t attribute) {
    CellStyle style;
    int foreground = attribute & 0x07;
    int background = (attribute >> 4) & 0x07;
    // A monochrome adapter knows four pictures: nothing (black on black),
    // reverse (black on white), underline (blue on black) and normal.
    if (foreground == 0 && background == 0) {
        style.invisible = true;
        return style;
    }
    if (foreground == 0 && background == 7) {
        style.reverse = true;
    } else if (foreground == 1 && background == 0) {
        style.underline = true;
    }
    style.bold = (attribute & 0x08) != 0 && !style.reverse;
    style.blink = (attribute & 0x80) != 0;
    return style;
}
}  // namespace

CellStyle styleFor(uint8_t attribute, ColourDepth depth) {
    if (depth == ColourDepth::None) return monochrome(attribute);
    CellStyle style;
    bool bright = (attribute & 0x08) != 0;
    style.foreground = kPcToTerminal[attribute & 0x07];
    style.background = kPcToTerminal[(attribute >> 4) & 0x07];
    style.blink = (attribute & 0x80) != 0;
    if (bright) {
        if (depth == ColourDepth::Sixteen) {
            style.foreground += 8;
        } else {
            style.bold = true;
        }
    }
    return style;
}

}  // namespace pc::term
