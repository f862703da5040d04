#include "console/console.h"

#include <stdarg.h>
#include <stddef.h>

#include "messages/message_format.h"
#include "pc/pc.h"

[[maybe_unused]] static const char kConsoleId[] = "@(#)console.cpp 1.00 12/22/26";

namespace {

constexpr uint8_t kDosInterrupt = 0x21;
constexpr uint16_t kOutputBufferSize = 512;

char outputBuffer[kOutputBufferSize];
uint16_t outputHeld = 0;
bool outputError = false;
// Whether standard output is the console: asked of the system once, at the
// first write, as it cannot change while the program runs.
int8_t outputDevice = -1;

bool toDevice() {
    if (outputDevice < 0) outputDevice = pc::outputIsDevice() ? 1 : 0;
    return outputDevice == 1;
}

// Where formatted bytes go: standard output through its buffer, or standard
// error straight away. A message may be longer than one write can carry, so
// it goes out in pieces.
void writeTo(pc::Stream stream, const char* bytes, size_t size) {
    constexpr size_t kMostAWrite = 0xFFFF;
    if (stream == pc::Stream::Error || toDevice()) {
        while (size > 0) {
            uint16_t part = static_cast<uint16_t>(size < kMostAWrite ? size : kMostAWrite);
            bool written = pc::writeStandard(stream, bytes, part);
            if (!written && stream == pc::Stream::Output) outputError = true;
            bytes += part;
            size -= part;
        }
        return;
    }
    while (size > 0) {
        size_t room = kOutputBufferSize - outputHeld;
        uint16_t part = static_cast<uint16_t>(size < room ? size : room);
        for (uint16_t i = 0; i < part; ++i) outputBuffer[outputHeld + i] = bytes[i];
        outputHeld = static_cast<uint16_t>(outputHeld + part);
        bytes += part;
        size -= part;
        if (outputHeld == kOutputBufferSize) flushOutput();
    }
}

void writeOutput(void*, const char* bytes, size_t size) {
    writeTo(pc::Stream::Output, bytes, size);
}
void writeError(void*, const char* bytes, size_t size) { writeTo(pc::Stream::Error, bytes, size); }

}  // namespace

int16_t keyAvailable() {
    pc::Registers regs;
    regs.setAh(0x0B);
    pc::interrupt(kDosInterrupt, regs);
    return regs.al();
}

int16_t readKey() {
    pc::Registers regs;
    regs.setAh(0x07);
    pc::interrupt(kDosInterrupt, regs);
    return regs.al();
}

void consumeKey() {
    if (readKey() == 0) readKey();
}

void printOut(const char* text, ...) {
    va_list args;
    va_start(args, text);
    formatMessage(TextSink{writeOutput, nullptr}, pc::standardEncoding(), text, args);
    va_end(args);
}

void printError(const char* text, ...) {
    va_list args;
    va_start(args, text);
    formatMessage(TextSink{writeError, nullptr}, pc::standardEncoding(), text, args);
    va_end(args);
}

bool flushOutput() {
    if (outputHeld > 0) {
        if (!pc::writeStandard(pc::Stream::Output, outputBuffer, outputHeld)) outputError = true;
        outputHeld = 0;
    }
    return !outputError;
}

bool outputFailed() { return outputError; }

void resetOutput() {
    outputHeld = 0;
    outputError = false;
    outputDevice = -1;
}
