#include "pc/shared/utf8.h"

namespace pc {

Utf8Char decodeUtf8(const uint8_t* bytes, size_t size) {
    using Kind = Utf8Char::Kind;
    if (size == 0) return {Kind::CutShort, 0, 0};
    uint8_t lead = bytes[0];
    if (lead < 0x80) return {Kind::Character, lead, 1};
    // Only the second byte's range differs from lead to lead, and that range
    // is what rules out the overlong forms, the surrogates and what lies
    // past 10FFFFh.
    size_t length = 0;
    char32_t code = 0;
    uint8_t low = 0x80;
    uint8_t high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return {Kind::Stray, 0, 1};
    }
    // Whether the form is allowed is asked only once every byte is there,
    // so that the answer is the same however the bytes arrive.
    size_t have = 1;
    while (have < length && have < size && (bytes[have] & 0xC0) == 0x80) ++have;
    if (have < length) return {have == size ? Kind::CutShort : Kind::Malformed, 0, have};
    if (bytes[1] < low || bytes[1] > high) return {Kind::Malformed, 0, length};
    for (size_t i = 1; i < length; ++i) code = code << 6 | (bytes[i] & 0x3F);
    return {Kind::Character, code, length};
}

}  // namespace pc
