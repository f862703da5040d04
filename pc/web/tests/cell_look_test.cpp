// A cell's glyph and its colours and blinking in the page.
#include "pc/web/cell_look.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace pc::web {
namespace {

std::string describe(const CellLook& look) {
    char text[64];
    std::snprintf(text, sizeof text, "U+%04X f%d b%d%s", static_cast<unsigned>(look.glyph),
                  look.foreground, look.background, look.blink ? " blink" : "");
    return text;
}

TEST(CellLook, AttributesAreThePcColoursAndBlink) {
    struct {
        uint16_t cell;
        bool blinkEnabled;
        const char* look;
    } cases[] = {
        {0x0741, true, "U+0041 f7 b0"},
        {0x1F41, true, "U+0041 f15 b1"},
        {0x4E41, true, "U+0041 f14 b4"},
        {0x8E41, true, "U+0041 f14 b0 blink"},
        {0xF041, true, "U+0041 f0 b7 blink"},
        // Blinking off: bit 7 is the background's intensity.
        {0x8E41, false, "U+0041 f14 b8"},
        {0xF041, false, "U+0041 f0 b15"},
        {0x7041, false, "U+0041 f0 b7"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(describe(lookOf(c.cell, c.blinkEnabled)), c.look)
            << std::hex << c.cell << (c.blinkEnabled ? " blinking" : " not blinking");
    }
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
    for (const auto& c : cases)
        EXPECT_EQ(lookOf(static_cast<uint16_t>(0x0700 | c.byte), true).glyph, c.glyph)
            << std::hex << int{c.byte};
}

TEST(CellLook, PackedLooksKeepEachPart) {
    EXPECT_EQ(lookOf(0x8E41, true).packed(), 0x10E);
    EXPECT_EQ(lookOf(0xF041, false).packed(), 0x0F0);
    EXPECT_EQ(lookOf(0x1F41, true).packed(), 0x01F);
}

TEST(CellLook, ARunsGlyphsAreItsCellsInUtf8) {
    PageCells page;
    page.fill(0x0720);
    const uint16_t cells[] = {0x0741, 0x07C4, 0x0700, 0x07FF, 0x0742};
    for (int n = 0; n < 5; ++n) page[3 * kPageColumns + 10 + n] = cells[n];
    EXPECT_EQ(glyphsOf(page, {3, 10, 5}), "A\u2500 \u00A0B");
    EXPECT_EQ(glyphsOf(page, {3, 11, 1}), "\u2500");
    EXPECT_EQ(glyphsOf(page, {3, 0, 0}), "");
}

}  // namespace
}  // namespace pc::web
