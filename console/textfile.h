// A file read as a DOS text stream: every carriage return is dropped and a
// byte 1Ah ends the file where it stands. Reads go through a buffer, so a
// byte costs no call into the platform.
#ifndef CONSOLE_TEXTFILE_H
#define CONSOLE_TEXTFILE_H

#include <stdint.h>

#include "pc/pc.h"

[[maybe_unused]] static const char kTextFileHeaderId[] = "@(#)textfile.h 1.00 12/22/26";

class TextFile {
public:
    static constexpr int16_t kEnd = -1;

    TextFile() = default;
    ~TextFile() { close(); }
    TextFile(const TextFile&) = delete;
    TextFile& operator=(const TextFile&) = delete;

    // False when the file cannot be opened; error() then says why.
    bool open(const char* name);
    void close();
    bool isOpen() const { return handle != pc::kNoFile; }

    // The next byte of the text, or kEnd at its end. A read error also ends
    // the text; failed() tells the two apart.
    int16_t readByte() {
        for (;;) {
            if (next == held && !refill()) return kEnd;
            uint8_t byte = buffer[next++];
            if (byte == '\r') continue;
            if (byte == 0x1A) {
                endText();
                return kEnd;
            }
            return byte;
        }
    }

    // Skips the rest of the current line, up to and including its line feed.
    // True when a line feed ended it, false when the text ended first.
    bool skipLine();

    bool failed() const { return readError != 0; }
    // The platform's code for the failure of open() or of a read.
    int error() const { return readError; }

private:
    bool refill();
    // Nothing from the end-of-file byte on is text.
    void endText() {
        ended = true;
        next = held = 0;
    }

    static constexpr uint16_t kBufferSize = 512;

    pc::FileHandle handle = pc::kNoFile;
    uint8_t buffer[kBufferSize];
    uint16_t next = 0;
    uint16_t held = 0;
    bool ended = false;
    int readError = 0;
};

#endif
