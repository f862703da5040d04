/*
 * Splits a cell into character (low byte) and attribute (high byte): 9E41h gives an A, foreground
 * 14, background 1, blinking.
 */
#include "pc/web/cell_look.h"

#include "pc/shared/cp437.h"

namespace pc::web {

CellLook lookOf(uint16_t cell) {
    uint8_t attribute = static_cast<uint8_t>(cell >> 8);
    CellLook look;
    look.glyph = cp437ToUnicode(static_cast<uint8_t>(cell));
    look.foreground = attribute & 0x0F;
    look.background = (attribute >> 4) & 0x07;
    look.blink = (attribute & 0x80) != 0;
    return look;
}

}  // namespace pc::web
