#include "console/textfile.h"

[[maybe_unused]] static const char kTextFileId[] = "@(#)textfile.cpp 1.00 12/22/26";

bool TextFile::open(const char* name) {
    close();
    readError = 0;
    handle = pc::openFile(name, &readError);
    return handle != pc::kNoFile;
}

void TextFile::close() {
    if (handle != pc::kNoFile) pc::closeFile(handle);
    handle = pc::kNoFile;
    next = held = 0;
    ended = false;
}

bool TextFile::refill() {
    if (ended || handle == pc::kNoFile) return false;
    int32_t got = pc::readFile(handle, buffer, kBufferSize, &readError);
    if (got <= 0) {
        ended = true;
        return false;
    }
    next = 0;
    held = static_cast<uint16_t>(got);
    return true;
}

namespace {

// The skip looks at four machine words at a time: a stretch none of whose
// bytes is a line feed or 1Ah cannot stop it, so a long line goes by at
// memory speed rather than a test per byte.
using Word = unsigned long;
constexpr Word kOnes = ~Word{0} / 0xFF;
constexpr Word kHighBits = kOnes << 7;
constexpr Word kLineFeeds = kOnes * '\n';
constexpr Word kEndBytes = kOnes * 0x1A;
constexpr uint16_t kStretch = 4 * sizeof(Word);

// The high bit of each byte of `word` that is zero, and perhaps of some above
// it: non-zero exactly when a byte is zero.
Word zeroBytes(Word word) { return (word - kOnes) & ~word & kHighBits; }

bool mayStop(const uint8_t* bytes) {
    Word found = 0;
    for (uint16_t k = 0; k < kStretch; k += sizeof(Word)) {
        Word word;
        __builtin_memcpy(&word, bytes + k, sizeof word);
        found |= zeroBytes(word ^ kLineFeeds) | zeroBytes(word ^ kEndBytes);
    }
    return found != 0;
}

}  // namespace

bool TextFile::skipLine() {
    for (;;) {
        if (next == held && !refill()) return false;
        uint16_t i = next;
        while (held - i >= kStretch && !mayStop(buffer + i))
            i = static_cast<uint16_t>(i + kStretch);
        // Only a line feed or the end-of-file byte can stop the skip; carriage
        // returns need no dropping in text nobody sees.
        for (; i < held; ++i) {
            uint8_t byte = buffer[i];
            if (byte == '\n') {
                next = static_cast<uint16_t>(i + 1);
                return true;
            }
            if (byte == 0x1A) {
                endText();
                return false;
            }
        }
        next = held;
    }
}
