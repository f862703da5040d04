#include "messages/text_quoting.h"

#include <stdint.h>

[[maybe_unused]] static const char kTextQuotingId[] = "@(#)text_quoting.cpp 1.00 12/22/26";

namespace {

using pc::TextEncoding;

bool isContinuation(uint8_t byte) { return (byte & 0xC0) == 0x80; }

// The length of the well-formed UTF-8 sequence at `p`, or 0 where there is
// none: a stray or missing continuation byte, an overlong form, a surrogate,
// or a code point past U+10FFFF. Only the second byte's range differs from
// lead to lead; that range is what rules out the forms that are not allowed.
size_t utf8SequenceAt(const uint8_t* p, size_t left) {
    uint8_t lead = p[0];
    size_t length = 0;
    uint8_t low = 0x80;
    uint8_t high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead == 0xE0) {
        length = 3;
        low = 0xA0;
    } else if (lead == 0xED) {
        length = 3;
        high = 0x9F;
    } else if (lead >= 0xE1 && lead <= 0xEF) {
        length = 3;
    } else if (lead == 0xF0) {
        length = 4;
        low = 0x90;
    } else if (lead >= 0xF1 && lead <= 0xF3) {
        length = 4;
    } else if (lead == 0xF4) {
        length = 4;
        high = 0x8F;
    } else {
        return 0;
    }
    if (left < length || p[1] < low || p[1] > high) return 0;
    for (size_t i = 2; i < length; ++i) {
        if (!isContinuation(p[i])) return 0;
    }
    return length;
}

bool isControl(uint8_t byte) { return byte < 0x20 || byte == 0x7F; }

// How many bytes from `p` on are one printable character, shown as they
// stand; 0 when the byte at `p` is to be escaped.
size_t printableAt(const uint8_t* p, size_t left, TextEncoding encoding) {
    uint8_t byte = p[0];
    if (isControl(byte)) return 0;
    if (byte == '\\') {
        if (encoding != TextEncoding::PcCodePage) return 0;
        // On DOS the backslash separates folders, so it stands alone unless
        // what follows would make it read as an escape.
        if (left == 1) return 1;
        uint8_t next = p[1];
        return next == '\\' || (next >= '0' && next <= '7') || isControl(next) ? 0 : 1;
    }
    if (byte < 0x80) return 1;
    switch (encoding) {
    case TextEncoding::Utf8: {
        size_t length = utf8SequenceAt(p, left);
        // U+0080-U+009F are C1 controls however they are encoded.
        if (length == 2 && byte == 0xC2 && p[1] < 0xA0) return 0;
        return length;
    }
    case TextEncoding::EightBit: return byte >= 0xA0 ? 1 : 0;
    case TextEncoding::PcCodePage: return 1;
    }
    return 0;
}

void writeEscape(const TextSink& sink, uint8_t byte, TextEncoding encoding) {
    char escape[4] = {'\\', '\\', 0, 0};
    size_t length = 2;
    // On DOS a backslash before a letter is a path, so only octal escapes
    // are used there: fewer backslashes need doubling.
    bool named = encoding != TextEncoding::PcCodePage;
    if (named && byte >= '\a' && byte <= '\r') {
        escape[1] = "abtnvfr"[byte - '\a'];
    } else if (byte != '\\') {
        escape[1] = static_cast<char>('0' + (byte >> 6));
        escape[2] = static_cast<char>('0' + ((byte >> 3) & 7));
        escape[3] = static_cast<char>('0' + (byte & 7));
        length = 4;
    }
    sink.put(escape, length);
}

}  // namespace

void writeQuoted(const TextSink& sink, const char* text, size_t size, TextEncoding encoding) {
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(text);
    // Printable runs go out whole, not a character at a time.
    size_t runStart = 0;
    size_t i = 0;
    while (i < size) {
        size_t printable = printableAt(bytes + i, size - i, encoding);
        if (printable > 0) {
            i += printable;
            continue;
        }
        if (i > runStart) sink.put(text + runStart, i - runStart);
        writeEscape(sink, bytes[i], encoding);
        runStart = ++i;
    }
    if (i > runStart) sink.put(text + runStart, i - runStart);
}
