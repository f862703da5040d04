#include "pc/windows/console_keys.h"

#include "pc/shared/cp437.h"
#include "pc/shared/pc_keys.h"

namespace pc::win {

namespace {

// The keys that send 00h and a code, by their virtual keys.
#define PC_KEY_VIRTUAL_KEY(name, windows, ...) {PcKey::name, windows},
constexpr struct {
    PcKey key;
    WORD virtualKey;
} kVirtualKeys[] = {PC_KEY_TABLE(PC_KEY_VIRTUAL_KEY)};
#undef PC_KEY_VIRTUAL_KEY

// The row of the key that sends 00h and a code; null for every other key.
const KeyRow* extendedKeyFor(WORD virtualKey, bool shift) {
    for (const auto& entry : kVirtualKeys) {
        const KeyRow& row = keyRow(entry.key);
        if (entry.virtualKey == virtualKey && (shift || !row.shifted)) return &row;
    }
    return nullptr;
}

}  // namespace

DosKey dosKeyFor(const KEY_EVENT_RECORD& key) {
    if (!key.bKeyDown) return {};
    DWORD state = key.dwControlKeyState;
    bool shift = (state & SHIFT_PRESSED) != 0;
    bool ctrl = (state & (LEFT_CTRL_PRESSED | RIGHT_CTRL_PRESSED)) != 0;
    bool alt = (state & (LEFT_ALT_PRESSED | RIGHT_ALT_PRESSED)) != 0;
    if (const KeyRow* extended = extendedKeyFor(key.wVirtualKeyCode, shift)) {
        return DosKey::extended(extendedCode(*extended, shift, ctrl, alt));
    }
    // Alt with a letter or a digit is 00h and a code, by the key's place
    // whatever the layout types there; Ctrl with Alt is AltGr on most
    // layouts, which types characters.
    if (alt && !ctrl) {
        uint8_t code = altKeyCode(letterOrDigitAt(key.wVirtualScanCode));
        if (code != 0) return DosKey::extended(code);
    }
    WCHAR character = key.uChar.UnicodeChar;
    if (character == 0) {
        // Ctrl-@ types 00h on a terminal; on the PC it is 00h 03h, never a
        // lone 00h that would start an extended key.
        if (ctrl && (key.wVirtualKeyCode == '2' || key.wVirtualKeyCode == VK_SPACE)) {
            return DosKey::extended(0x03);
        }
        return {};
    }
    if (character < 0x80) return DosKey::byte(static_cast<uint8_t>(character));
    int byte = cp437FromUnicode(character);
    if (byte < 0) return {};
    return DosKey::byte(static_cast<uint8_t>(byte));
}

}  // namespace pc::win
