#include "pc/terminal/typed_ahead.h"

namespace pc::term {

namespace {
constexpr char kEscape = '\x1b';
bool isDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

void TypedAhead::keep(char byte) {
    if (length < kCapacity) kept[length++] = byte;
}

void TypedAhead::keepSequence() {
    for (size_t i = 0; i < sequenceLength; ++i) keep(sequence[i]);
    sequenceLength = 0;
}

void TypedAhead::endWithoutAnswer() { keepSequence(); }

bool TypedAhead::take(char byte) {
    if (sequenceLength == 0) {
        if (byte == kEscape) {
            sequence[sequenceLength++] = byte;
        } else {
            keep(byte);
        }
        return false;
    }
    if (byte == kEscape) {
        // A lone Escape key, then the start of something new.
        keepSequence();
        sequence[sequenceLength++] = byte;
        return false;
    }
    if (sequenceLength == kSequenceCapacity) {
        keepSequence();
        return take(byte);
    }
    sequence[sequenceLength++] = byte;
    if (sequence[1] != '[') {
        keepSequence();
        return false;
    }
    if (sequenceLength < 3 || (sequenceLength == 3 && byte == '<')) return false;
    if (sequence[2] == '<') {
        // A mouse report: ESC [ < button ; column ; row, then M or m.
        if (byte == 'M' || byte == 'm') {
            sequenceLength = 0;
            return false;
        }
        if (!isDigit(byte) && byte != ';') keepSequence();
        return false;
    }
    if (sequence[2] == 'M') {
        // The older mouse report: ESC [ M and three bytes.
        if (sequenceLength == 6) sequenceLength = 0;
        return false;
    }
    // Any other control sequence ends at its final byte; a key is one (an
    // arrow, a function key), and so is the answer, ESC [ 0 n or ESC [ 3 n.
    unsigned char last = static_cast<unsigned char>(byte);
    if (last < 0x40 || last > 0x7E) return false;
    bool answer = sequenceLength == 4 && (sequence[2] == '0' || sequence[2] == '3') && byte == 'n';
    if (answer) {
        sequenceLength = 0;
        return true;
    }
    keepSequence();
    return false;
}

}  // namespace pc::term
