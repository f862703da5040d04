#include "pc/shared/pc_keys.h"

namespace pc {

namespace {

// The letter and digit keys a row of the keyboard at a time, from the scan
// code of each row's first key.
constexpr struct {
    uint8_t firstScanCode;
    const char* keys;
} kKeyboardRows[] = {
    {0x02, "1234567890"},
    {0x10, "qwertyuiop"},
    {0x1E, "asdfghjkl"},
    {0x2C, "zxcvbnm"},
};

// Alt with a digit is not its key's scan code but 78h on, from the 1.
constexpr uint8_t kAltDigitsFromScanCode = 0x78 - 0x02;

}  // namespace

uint8_t extendedCode(const KeyRow& row, bool shift, bool ctrl, bool alt) {
    if (ctrl) return row.ctrl;
    if (alt) return row.alt;
    if (shift) return row.shift;
    return row.plain;
}

uint8_t altKeyCode(char letterOrDigit) {
    char c = letterOrDigit;
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    for (const auto& row : kKeyboardRows) {
        for (const char* key = row.keys; *key != '\0'; ++key) {
            if (*key != c) continue;
            uint8_t scanCode = static_cast<uint8_t>(row.firstScanCode + (key - row.keys));
            bool digit = c >= '0' && c <= '9';
            return digit ? static_cast<uint8_t>(scanCode + kAltDigitsFromScanCode) : scanCode;
        }
    }
    return 0;
}

char letterOrDigitAt(int scanCode) {
    for (const auto& row : kKeyboardRows) {
        int n = scanCode - row.firstScanCode;
        int length = 0;
        while (row.keys[length] != '\0') ++length;
        if (n >= 0 && n < length) return row.keys[n];
    }
    return 0;
}

}  // namespace pc
