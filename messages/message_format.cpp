/*
 * Walks the format once and hands the sink each piece in order, gathering nothing first. Runs of
 * the format's own text go out as they stand, numbers are cut to 16 bits and sent digit by digit,
 * and %s and %c arguments pass through writeQuoted, which escapes them for the encoding. The
 * variadic form only wraps the va_list one.
 */
#include "messages/message_format.h"

#include <stddef.h>
#include <stdint.h>

[[maybe_unused]] static const char kMessageFormatId[] = "@(#)message_format.cpp 1.00 12/22/26";

namespace {

// A name may be longer than any 16-bit count: the length is a size_t.
size_t stringLength(const char* s) {
    size_t n = 0;
    while (s[n] != '\0') ++n;
    return n;
}

void putUnsigned(const TextSink& sink, uint16_t value, uint16_t base) {
    // Eight places are enough for bases 10 and 16, which need at most five digits; base 2 could
    // need sixteen.
    char digits[8];
    int n = 0;
    // Digits come lowest first, so 305 is stored as 5, 0, 3 and sent backwards. Testing after the
    // first digit makes zero print as 0.
    do {
        digits[n++] = "0123456789abcdef"[value % base];
        value = static_cast<uint16_t>(value / base);
    } while (value != 0);
    while (n > 0) {
        --n;
        sink.put(&digits[n], 1);
    }
}

}  // namespace

void formatMessage(const TextSink& sink, pc::TextEncoding encoding, const char* text,
                   va_list args) {
    for (; *text != '\0'; ++text) {
        if (*text != '%') {
            const char* run = text;
            while (text[1] != '\0' && text[1] != '%') ++text;
            // text rests on the run's last character, for the loop's own step to pass.
            sink.put(run, static_cast<size_t>(text - run + 1));
            continue;
        }
        ++text;
        switch (*text) {
        case 'd': {
            int16_t value = static_cast<int16_t>(va_arg(args, int));
            if (value < 0) sink.put("-", 1);
            // Negating in 32 bits keeps -32768 representable.
            int32_t magnitude = value < 0 ? -static_cast<int32_t>(value) : value;
            putUnsigned(sink, static_cast<uint16_t>(magnitude), 10);
            break;
        }
        case 'u': putUnsigned(sink, static_cast<uint16_t>(va_arg(args, unsigned)), 10); break;
        case 'x': putUnsigned(sink, static_cast<uint16_t>(va_arg(args, unsigned)), 16); break;
        case 's': {
            const char* s = va_arg(args, const char*);
            if (s == nullptr) s = "(null)";
            writeQuoted(sink, s, stringLength(s), encoding);
            break;
        }
        case 'c': {
            char c = static_cast<char>(va_arg(args, int));
            writeQuoted(sink, &c, 1, encoding);
            break;
        }
        // A lone % at the end prints nothing, and returning here keeps the loop from stepping past
        // the terminator.
        case '\0': return;
        // %% and unknown letters print the character itself and take no argument.
        default: sink.put(text, 1); break;
        }
    }
}

void formatMessage(const TextSink& sink, pc::TextEncoding encoding, const char* text, ...) {
    va_list args;
    va_start(args, text);
    formatMessage(sink, encoding, text, args);
    va_end(args);
}
