// The code page 437 glyphs, and their stand-ins where Unicode cannot be shown.
#include "pc/shared/cp437.h"

#include <gtest/gtest.h>

#include <string>

namespace pc {
namespace {

std::string utf8Of(uint8_t first, uint8_t last) {
    std::string out;
    // Both ends are included. The counter is an int because a uint8_t would wrap from FFh to 0 and
    // the loop up to FFh would never end.
    for (int b = first; b <= last; ++b) appendUtf8(out, cp437ToUnicode(static_cast<uint8_t>(b)));
    return out;
}

TEST(Cp437, ControlCodesShowAsThePcGlyphs) {
    // 00h comes out as a space, so the string starts with one.
    EXPECT_EQ(utf8Of(0x00, 0x0F), " ☺☻♥♦♣♠•◘○◙♂♀♪♫☼");
    EXPECT_EQ(utf8Of(0x10, 0x1F), "►◄↕‼¶§▬↨↑↓→←∟↔▲▼");
    EXPECT_EQ(utf8Of(0x7F, 0x7F), "⌂");
}

TEST(Cp437, UpperHalf) {
    EXPECT_EQ(utf8Of(0x80, 0x9F), "ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒ");
    EXPECT_EQ(utf8Of(0xA0, 0xAF), "áíóúñÑªº¿⌐¬½¼¡«»");
    EXPECT_EQ(utf8Of(0xB0, 0xDF), "░▒▓│┤╡╢╖╕╣║╗╝╜╛┐└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀");
    EXPECT_EQ(utf8Of(0xE0, 0xFE), "αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■");
    EXPECT_EQ(utf8Of(0xFF, 0xFF), "\u00A0");
}

TEST(Cp437, AsciiIsItself) {
    for (int b = 0x20; b < 0x7F; ++b)
        EXPECT_EQ(cp437ToUnicode(static_cast<uint8_t>(b)), static_cast<char32_t>(b));
}

// The range starts at 20h because 00h and 20h both show as a space, and a space can read back as
// only one of them: 20h.
TEST(Cp437, EveryByteRoundTripsFromItsGlyphAboveTheControls) {
    for (int b = 0x20; b <= 0xFF; ++b) {
        if (b == 0x7F) continue;
        EXPECT_EQ(cp437FromUnicode(cp437ToUnicode(static_cast<uint8_t>(b))), b) << std::hex << b;
    }
    // A character outside the code page gives -1, which no byte value can equal.
    EXPECT_EQ(cp437FromUnicode(U'\u4E2D'), -1);
}

TEST(Cp437, FallbacksAreNeverRawBytes) {
    for (int b = 0; b <= 0xFF; ++b) {
        Fallback f = cp437Fallback(static_cast<uint8_t>(b));
        EXPECT_GE(f.ascii, 0x20) << std::hex << b;
        EXPECT_LT(f.ascii, 0x7F) << std::hex << b;
        if (f.lineDrawing != 0) {
            EXPECT_GE(f.lineDrawing, 0x20) << std::hex << b;
            EXPECT_LT(f.lineDrawing, 0x7F) << std::hex << b;
        }
    }
}

TEST(Cp437, BoxCharactersFallBackToLineDrawing) {
    struct {
        uint8_t byte;
        char lineDrawing;
        char ascii;
    } const cases[] = {
        {0xC4, 'q', '-'}, {0xCD, 'q', '='}, {0xB3, 'x', '|'}, {0xBA, 'x', '|'}, {0xDA, 'l', '+'},
        {0xC9, 'l', '+'}, {0xBF, 'k', '+'}, {0xC0, 'm', '+'}, {0xD9, 'j', '+'}, {0xC5, 'n', '+'},
        {0xC3, 't', '+'}, {0xB4, 'u', '+'}, {0xC1, 'v', '+'}, {0xC2, 'w', '+'}, {0xB1, 'a', '#'},
        {0xDB, '0', '#'}, {0x82, 0, 'e'},   {0x41, 0, 'A'},   {0x00, 0, ' '},   {0xFF, 0, ' '},
    };
    for (const auto& c : cases) {
        Fallback f = cp437Fallback(c.byte);
        EXPECT_EQ(f.lineDrawing, c.lineDrawing) << std::hex << int{c.byte};
        EXPECT_EQ(f.ascii, c.ascii) << std::hex << int{c.byte};
    }
}

}  // namespace
}  // namespace pc
