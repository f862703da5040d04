// How a PC attribute byte looks on a terminal: the 16 PC colours (bit 7
// blink) where the terminal has 16 colours or more, bold for the bright
// foregrounds where it has 8, and a monochrome adapter's underline, bold,
// reverse and invisible where it has none.
#ifndef PC_TERMINAL_CELL_STYLE_H
#define PC_TERMINAL_CELL_STYLE_H

#include <cstdint>

namespace pc::term {

enum class ColourDepth { Sixteen, Eight, None };

struct CellStyle {
    // Terminal colour numbers (0-7 normal, 8-15 bright); -1 for none.
    int foreground = -1;
    int background = -1;
    bool bold = false;
    bool blink = false;
    bool underline = false;
    bool reverse = false;
    // The cell shows nothing, whatever its character.
    bool invisible = false;

    bool operator==(const CellStyle& o) const {
        return foreground == o.foreground && background == o.background && bold == o.bold &&
               blink == o.blink && underline == o.underline && reverse == o.reverse &&
               invisible == o.invisible;
    }
    bool operator!=(const CellStyle& o) const { return !(*this == o); }
};

CellStyle styleFor(uint8_t attribute, ColourDepth depth);

}  // namespace pc::term

#endif
