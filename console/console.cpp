#include "console/console.h"

#include <stdarg.h>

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
// error straight away.
struct Sink {
    pc::Stream stream;

    void write(const char* bytes, uint16_t size) const {
        if (stream == pc::Stream::Error) {
            pc::writeStandard(stream, bytes, size);
            return;
        }
        if (toDevice()) {
            if (!pc::writeStandard(stream, bytes, size)) outputError = true;
            return;
        }
        while (size > 0) {
            uint16_t room = kOutputBufferSize - outputHeld;
            uint16_t part = size < room ? size : room;
            for (uint16_t i = 0; i < part; ++i) outputBuffer[outputHeld + i] = bytes[i];
            outputHeld = static_cast<uint16_t>(outputHeld + part);
            bytes += part;
            size = static_cast<uint16_t>(size - part);
            if (outputHeld == kOutputBufferSize) flushOutput();
        }
    }
    void put(char c) const { write(&c, 1); }
};

uint16_t stringLength(const char* s) {
    uint16_t n = 0;
    while (s[n] != '\0') ++n;
    return n;
}

void putUnsigned(const Sink& sink, uint16_t value, uint16_t base) {
    char digits[8];
    int n = 0;
    do {
        digits[n++] = "0123456789abcdef"[value % base];
        value = static_cast<uint16_t>(value / base);
    } while (value != 0);
    while (n > 0) sink.put(digits[--n]);
}

void format(const Sink& sink, const char* text, va_list args) {
    for (; *text != '\0'; ++text) {
        if (*text != '%') {
            const char* run = text;
            while (text[1] != '\0' && text[1] != '%') ++text;
            sink.write(run, static_cast<uint16_t>(text - run + 1));
            continue;
        }
        ++text;
        switch (*text) {
        case 'd': {
            int16_t value = static_cast<int16_t>(va_arg(args, int));
            if (value < 0) sink.put('-');
            // Negating in 32 bits keeps -32768 representable.
            int32_t magnitude = value < 0 ? -static_cast<int32_t>(value) : value;
            putUnsigned(sink, static_cast<uint16_t>(magnitude), 10);
            break;
        }
        case 'u':
            putUnsigned(sink, static_cast<uint16_t>(va_arg(args, unsigned)), 10);
            break;
        case 'x':
            putUnsigned(sink, static_cast<uint16_t>(va_arg(args, unsigned)), 16);
            break;
        case 's': {
            const char* s = va_arg(args, const char*);
            if (s == nullptr) s = "(null)";
            sink.write(s, stringLength(s));
            break;
        }
        case 'c':
            sink.put(static_cast<char>(va_arg(args, int)));
            break;
        case '\0':
            return;
        default:
            sink.put(*text);
            break;
        }
    }
}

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
    format(Sink{pc::Stream::Output}, text, args);
    va_end(args);
}

void printError(const char* text, ...) {
    va_list args;
    va_start(args, text);
    format(Sink{pc::Stream::Error}, text, args);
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
