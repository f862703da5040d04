#include "pc/web/cell_look.h"

#include "pc/shared/cp437.h"

namespace pc::web {

CellLook lookOf(uint16_t cell, bool blinkEnabled) {
    uint8_t attribute = static_cast<uint8_t>(cell >> 8);
    CellLook look;
    look.glyph = cp437ToUnicode(static_cast<uint8_t>(cell));
    look.foreground = attribute & 0x0F;
    if (blinkEnabled) {
        look.background = (attribute >> 4) & 0x07;
        look.blink = (attribute & 0x80) != 0;
    } else {
        look.background = attribute >> 4;
    }
    return look;
}

std::string glyphsOf(const PageCells& page, const CellRun& run) {
    std::string glyphs;
    const int first = run.row * kPageColumns + run.column;
    for (int n = 0; n < run.count; ++n)
        appendUtf8(glyphs, cp437ToUnicode(static_cast<uint8_t>(page[first + n])));
    return glyphs;
}

}  // namespace pc::web
