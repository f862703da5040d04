// UTF-8 read strictly: only the shortest form of a scalar value is a
// character, and a character cut short is told from a broken one.
#include "pc/shared/utf8.h"

#include <gtest/gtest.h>

#include <string>

#include "pc/shared/cp437.h"

namespace pc {
namespace {

using Kind = Utf8Char::Kind;

// Gives a failed comparison a readable word for the kind instead of a bare number.
const char* nameOf(Kind kind) {
    switch (kind) {
    case Kind::Character: return "character";
    case Kind::CutShort: return "cut short";
    case Kind::Malformed: return "malformed";
    case Kind::Stray: return "stray";
    }
    return "?";
}

// The rows sit on both sides of each limit of the encoding. A whole form is traced as for E2h 96h
// 91h: the lead leaves 2, the next byte makes it 2 << 6 | 16h = 96h, and the last 96h << 6 | 11h =
// 2591h.
TEST(Utf8, EachFormAndEachWayToBreakOne) {
    const struct {
        const char* name;
        // A std::string carries its own size, so the NUL row can hold one zero byte; as a plain
        // literal it would read as empty and be cut short.
        std::string bytes;
        Kind kind;
        char32_t code;
        // The bytes the result covers. A form that stops early counts only the lead and the
        // continuation bytes after it, so E2h 96h y gives 2 and leaves the y unread, while a
        // complete but overlong E0h 80h AFh gives 3.
        size_t length;
    } cases[] = {
        {"ASCII, the rest not read", "az", Kind::Character, 'a', 1},
        {"NUL", std::string(1, '\0'), Kind::Character, 0, 1},
        {"the last one-byte value", "\x7F", Kind::Character, 0x7F, 1},
        {"the first two-byte value", "\xC2\x80", Kind::Character, 0x80, 2},
        {"e acute", "\xC3\xA9z", Kind::Character, 0xE9, 2},
        {"the last two-byte value", "\xDF\xBF", Kind::Character, 0x7FF, 2},
        {"the first three-byte value", "\xE0\xA0\x80", Kind::Character, 0x800, 3},
        {"light shade", "\xE2\x96\x91", Kind::Character, 0x2591, 3},
        {"the last value before the surrogates", "\xED\x9F\xBF", Kind::Character, 0xD7FF, 3},
        {"the first value after them", "\xEE\x80\x80", Kind::Character, 0xE000, 3},
        {"the last three-byte value", "\xEF\xBF\xBF", Kind::Character, 0xFFFF, 3},
        {"the first four-byte value", "\xF0\x90\x80\x80", Kind::Character, 0x10000, 4},
        {"the last value", "\xF4\x8F\xBF\xBF", Kind::Character, 0x10FFFF, 4},
        {"overlong two bytes", "\xC0\xAF", Kind::Stray, 0, 1},
        {"overlong two bytes, C1h", "\xC1\xBF", Kind::Stray, 0, 1},
        {"overlong three bytes", "\xE0\x80\xAF", Kind::Malformed, 0, 3},
        {"overlong three bytes, the largest", "\xE0\x9F\xBF", Kind::Malformed, 0, 3},
        {"overlong four bytes", "\xF0\x80\x80\xAF", Kind::Malformed, 0, 4},
        {"overlong four bytes, the largest", "\xF0\x8F\xBF\xBF", Kind::Malformed, 0, 4},
        {"the first surrogate", "\xED\xA0\x80", Kind::Malformed, 0, 3},
        {"the last surrogate", "\xED\xBF\xBF", Kind::Malformed, 0, 3},
        {"past 10FFFFh", "\xF4\x90\x80\x80", Kind::Malformed, 0, 4},
        {"a lead past F4h", "\xF5\x80\x80\x80", Kind::Stray, 0, 1},
        {"FFh", "\xFF", Kind::Stray, 0, 1},
        {"a continuation byte alone", "\x80", Kind::Stray, 0, 1},
        {"the last continuation byte alone", "\xBF", Kind::Stray, 0, 1},
        {"a lead and then ASCII", "\xC3z", Kind::Malformed, 0, 1},
        {"a lead, a continuation byte, then ASCII", "\xE2\x96y", Kind::Malformed, 0, 2},
        {"a lead and then another lead", "\xE2\xC3\xA9", Kind::Malformed, 0, 1},
        {"three of four bytes, then ASCII", "\xF0\x9F\x98z", Kind::Malformed, 0, 3},
        {"a lead alone", "\xC3", Kind::CutShort, 0, 1},
        {"two of three bytes", "\xE2\x96", Kind::CutShort, 0, 2},
        {"three of four bytes", "\xF0\x9F\x98", Kind::CutShort, 0, 3},
        // Not yet an error: the kind of a form is asked once it is whole.
        {"two bytes of an overlong form", "\xE0\x80", Kind::CutShort, 0, 2},
        {"two bytes of a surrogate", "\xED\xA0", Kind::CutShort, 0, 2},
        {"nothing", "", Kind::CutShort, 0, 0},
    };
    for (const auto& c : cases) {
        // The whole string is passed, trailing bytes too, so a row such as "az" shows that
        // decoding stops after the first character.
        Utf8Char got = decodeUtf8(reinterpret_cast<const uint8_t*>(c.bytes.data()), c.bytes.size());
        EXPECT_STREQ(nameOf(got.kind), nameOf(c.kind)) << c.name;
        EXPECT_EQ(got.length, c.length) << c.name;
        // The code means something only for a character; the other rows hold 0 there as a filler
        // that is not compared.
        if (c.kind == Kind::Character) {
            EXPECT_EQ(got.code, c.code) << c.name;
        }
    }
}

// Every scalar value the front ends write as UTF-8 reads back as itself.
TEST(Utf8, EveryScalarValueReadsBack) {
    for (char32_t code = 0; code <= 0x10FFFF; ++code) {
        // Surrogates are no scalar values, and decodeUtf8 calls their three-byte forms malformed,
        // so these 2048 codes cannot read back.
        if (code >= 0xD800 && code <= 0xDFFF) continue;
        // A fresh string for each code, since appendUtf8 adds to the end and decodeUtf8 reads from
        // the front.
        std::string text;
        appendUtf8(text, code);
        Utf8Char got = decodeUtf8(reinterpret_cast<const uint8_t*>(text.data()), text.size());
        // ASSERT ends the test at the first bad code, where EXPECT could print over a million
        // failures.
        ASSERT_EQ(got.kind, Kind::Character) << std::hex << code;
        ASSERT_EQ(got.code, code) << std::hex << code;
        // The length must use up the whole text, so the writer and the reader agree on the size of
        // each form.
        ASSERT_EQ(got.length, text.size()) << std::hex << code;
    }
}

}  // namespace
}  // namespace pc
