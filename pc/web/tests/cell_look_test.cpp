// A cell's glyph and its colours and blinking in the page.
#include "pc/web/cell_look.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace pc::web {
namespace {

// Spells a look the way the cases do, the glyph in hex and the colours in decimal, so a failed
// case prints values that can be read.
std::string describe(const CellLook& look) {
    char text[64];
    std::snprintf(text, sizeof text, "U+%04X f%d b%d%s", static_cast<unsigned>(look.glyph),
                  look.foreground, look.background, look.blink ? " blink" : "");
    return text;
}

// The high byte is the attribute: 1Fh gives foreground Fh, or 15, and background 1. In 8Eh bits 4
// to 6 are 0 and bit 7 is set, so the background stays 0 and the cell blinks.
TEST(CellLook, AttributesAreThePcColoursAndBlink) {
    struct {
        uint16_t cell;
        const char* look;
    } cases[] = {
        {0x0741, "U+0041 f7 b0"},
        {0x1F41, "U+0041 f15 b1"},
        {0x4E41, "U+0041 f14 b4"},
        // Bit 7 is blink, not the background's intensity.
        {0x8E41, "U+0041 f14 b0 blink"},
        {0xF041, "U+0041 f0 b7 blink"},
    };
    for (const auto& c : cases) EXPECT_EQ(describe(lookOf(c.cell)), c.look) << std::hex << c.cell;
}

TEST(CellLook, GlyphsAreCodePage437s) {
    struct {
        uint8_t byte;
        char32_t glyph;
    } cases[] = {
        {0x00, U' '},      {0x01, U'\u263A'}, {0x0D, U'\u266A'},
        {0x41, U'A'},      {0x7F, U'\u2302'}, {0x82, U'\u00E9'},
        {0xB3, U'\u2502'}, {0xDB, U'\u2588'}, {0xFF, U'\u00A0'},
    };
    // The attribute stays 07h, so only the character byte varies.
    for (const auto& c : cases)
        EXPECT_EQ(lookOf(static_cast<uint16_t>(0x0700 | c.byte)).glyph, c.glyph)
            << std::hex << int{c.byte};
}

// The foreground sits in the low four bits, the background from bit 4 and blink at bit 8: F041h
// packs as 100h + 70h + 0 = 170h.
TEST(CellLook, PackedLooksKeepEachPart) {
    EXPECT_EQ(lookOf(0x8E41).packed(), 0x10E);
    EXPECT_EQ(lookOf(0xF041).packed(), 0x170);
    EXPECT_EQ(lookOf(0x1F41).packed(), 0x01F);
}

}  // namespace
}  // namespace pc::web
