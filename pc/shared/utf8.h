// UTF-8 read strictly, one character at a time, for what a terminal and a
// browser type: only the shortest form of a Unicode scalar value is a
// character. Freestanding, as a DOS build could take it too.
#ifndef PC_SHARED_UTF8_H
#define PC_SHARED_UTF8_H

#include <cstddef>
#include <cstdint>

namespace pc {

struct Utf8Char {
    enum class Kind {
        // `code`, in `length` bytes.
        Character,
        // The `length` bytes there are begin a character, and the rest may
        // still come.
        CutShort,
        // The `length` bytes from a lead on make no character: an overlong
        // form, a surrogate, a value past 10FFFFh, or a lead whose
        // continuation bytes stop early.
        Malformed,
        // The one byte begins no character: a continuation byte, C0h, C1h
        // or F5h-FFh.
        Stray,
    };
    Kind kind;
    char32_t code;
    size_t length;
};

// The character the `size` bytes at `bytes` begin with; CutShort with no
// bytes.
Utf8Char decodeUtf8(const uint8_t* bytes, size_t size);

}  // namespace pc

#endif
