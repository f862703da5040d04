// PC attributes as terminal styles on terminals of 16, 8 and no colours.
#include "pc/terminal/cell_style.h"

#include <gtest/gtest.h>

namespace pc::term {
namespace {

struct Case {
    uint8_t attribute;
    ColourDepth depth;
    CellStyle expected;
};

// Underline, reverse and invisible stay as CellStyle starts them. Bright foregrounds are passed as
// 8 to 15 at sixteen colours, but as 0 to 7 with bold at eight.
CellStyle colours(int fg, int bg, bool bold = false, bool blink = false) {
    CellStyle s;
    s.foreground = fg;
    s.background = bg;
    s.bold = bold;
    s.blink = blink;
    return s;
}

// Both colours stay at CellStyle's defaults, as these cases expect none.
CellStyle mono(bool bold, bool blink, bool underline, bool reverse, bool invisible = false) {
    CellStyle s;
    s.bold = bold;
    s.blink = blink;
    s.underline = underline;
    s.reverse = reverse;
    s.invisible = invisible;
    return s;
}

// The attribute's low four bits pick the foreground, bits 4 to 6 the background, bit 7 blink. The
// PC numbers blue 1 and red 4, terminals the reverse, so those two bits are swapped in the
// expected values: 0x4C is foreground 12 on background 4, expected as 9 on 1.
TEST(CellStyle, MapsAttributes) {
    // Without colours, 0x08 and 0x80 are expected as invisible alone, their bright or blink bit
    // dropped.
    const Case cases[] = {
        // Grey on black, white on green, yellow (bright brown) on blue.
        {0x07, ColourDepth::Sixteen, colours(7, 0)},
        {0x2F, ColourDepth::Sixteen, colours(15, 2)},
        {0x1E, ColourDepth::Sixteen, colours(11, 4)},
        {0x4C, ColourDepth::Sixteen, colours(9, 1)},
        {0x31, ColourDepth::Sixteen, colours(4, 6)},
        {0x8F, ColourDepth::Sixteen, colours(15, 0, false, true)},
        {0xF0, ColourDepth::Sixteen, colours(0, 7, false, true)},
        // Eight colours: bright is bold.
        {0x2F, ColourDepth::Eight, colours(7, 2, true)},
        {0x1E, ColourDepth::Eight, colours(3, 4, true)},
        {0x07, ColourDepth::Eight, colours(7, 0)},
        // A monochrome adapter's pictures.
        {0x07, ColourDepth::None, mono(false, false, false, false)},
        {0x0F, ColourDepth::None, mono(true, false, false, false)},
        {0x01, ColourDepth::None, mono(false, false, true, false)},
        {0x09, ColourDepth::None, mono(true, false, true, false)},
        {0x70, ColourDepth::None, mono(false, false, false, true)},
        {0xF0, ColourDepth::None, mono(false, true, false, true)},
        {0x87, ColourDepth::None, mono(false, true, false, false)},
        {0x00, ColourDepth::None, mono(false, false, false, false, true)},
        {0x08, ColourDepth::None, mono(false, false, false, false, true)},
        {0x80, ColourDepth::None, mono(false, false, false, false, true)},
    };
    for (const Case& c : cases) {
        CellStyle got = styleFor(c.attribute, c.depth);
        // A mismatch does not end the loop, so one run reports all failing cases. The int{} keeps
        // the attribute from printing as a character.
        EXPECT_TRUE(got == c.expected)
            << std::hex << int{c.attribute} << " depth " << static_cast<int>(c.depth) << ": fg "
            << std::dec << got.foreground << " bg " << got.background << " bold " << got.bold
            << " blink " << got.blink << " ul " << got.underline << " rev " << got.reverse
            << " invisible " << got.invisible;
    }
}

}  // namespace
}  // namespace pc::term
