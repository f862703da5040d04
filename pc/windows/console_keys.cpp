#include "pc/windows/console_keys.h"

#include "pc/shared/cp437.h"
#include "pc/shared/pc_keys.h"

namespace pc::win {

namespace {

// The cursor and editing keys, which send 00h and a code.
constexpr struct {
    WORD virtualKey;
    PcKey key;
} kEditingKeys[] = {
    {VK_UP, PcKey::Up},         {VK_DOWN, PcKey::Down},     {VK_LEFT, PcKey::Left},
    {VK_RIGHT, PcKey::Right},   {VK_HOME, PcKey::Home},     {VK_END, PcKey::End},
    {VK_PRIOR, PcKey::PageUp},  {VK_NEXT, PcKey::PageDown}, {VK_INSERT, PcKey::Insert},
    {VK_DELETE, PcKey::Delete},
};

// The keys that send 00h and a code; false for every other key.
bool extendedKeyFor(WORD virtualKey, PcKey* key) {
    for (const auto& editing : kEditingKeys) {
        if (editing.virtualKey != virtualKey) continue;
        *key = editing.key;
        return true;
    }
    if (virtualKey >= VK_F1 && virtualKey <= VK_F12) {
        *key = static_cast<PcKey>(static_cast<int>(PcKey::F1) + (virtualKey - VK_F1));
        return true;
    }
    return false;
}

// The letter keys' scan codes: the rows Q-P, A-L and Z-M.
bool isLetterScanCode(WORD scan) {
    return (scan >= 0x10 && scan <= 0x19) || (scan >= 0x1E && scan <= 0x26) ||
           (scan >= 0x2C && scan <= 0x32);
}

}  // namespace

DosKey dosKeyFor(const KEY_EVENT_RECORD& key) {
    if (!key.bKeyDown) return {};
    DWORD state = key.dwControlKeyState;
    bool shift = (state & SHIFT_PRESSED) != 0;
    bool ctrl = (state & (LEFT_CTRL_PRESSED | RIGHT_CTRL_PRESSED)) != 0;
    bool alt = (state & (LEFT_ALT_PRESSED | RIGHT_ALT_PRESSED)) != 0;
    PcKey extended;
    if (extendedKeyFor(key.wVirtualKeyCode, &extended)) {
        return DosKey::extended(extendedCode(extended, shift, ctrl, alt));
    }
    WORD scan = key.wVirtualScanCode;
    // Alt with a letter or a digit is 00h and a code; Ctrl with Alt is
    // AltGr on most layouts, which types characters.
    if (alt && !ctrl) {
        if (isLetterScanCode(scan)) return DosKey::extended(static_cast<uint8_t>(scan));
        if (scan >= 0x02 && scan <= 0x0B)
            return DosKey::extended(static_cast<uint8_t>(scan + 0x76));
    }
    if (key.wVirtualKeyCode == VK_TAB && shift) return DosKey::extended(0x0F);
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
