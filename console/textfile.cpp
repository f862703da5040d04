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

bool TextFile::skipLine() {
    for (;;) {
        if (next == held && !refill()) return false;
        // Only a line feed or the end-of-file byte can stop the skip; carriage
        // returns need no dropping in text nobody sees.
        for (uint16_t i = next; i < held; ++i) {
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
