// Console key events as the DOS key bytes a PC keyboard gives.
#include "pc/windows/console_keys.h"

#include <gtest/gtest.h>

namespace pc::win {
namespace {

// Fills in one key press with a repeat count of one. `state` becomes the whole control key state,
// so a case for a separate cursor key has to pass ENHANCED_KEY itself; without it the same virtual
// key and scan code describe the keypad's key, as in the case with Num Lock off.
KEY_EVENT_RECORD press(WORD virtualKey, WORD scan, WCHAR character, DWORD state = 0) {
    KEY_EVENT_RECORD key{};
    key.bKeyDown = TRUE;
    key.wRepeatCount = 1;
    key.wVirtualKeyCode = virtualKey;
    key.wVirtualScanCode = scan;
    key.uChar.UnicodeChar = character;
    key.dwControlKeyState = state;
    return key;
}

// Byte cases pin a character turned into its code page 437 byte, such as U+00E9 into 0x82.
// Extended cases pin a code that is often the scan code, but not where a modifier or a late key
// has a range of its own: Shift-F1 goes from 0x3B to 0x54, Alt-1 from 0x02 to 0x78, and F11 from
// 0x57 to 0x85 with no modifier at all. An empty DosKey is expected for a modifier alone and for a
// character the code page has no byte for.
TEST(ConsoleKeys, EachKeyAsDosGivesIt) {
    // AltGr arrives as right Alt together with left Ctrl, so the table needs both that pair, which
    // types its character, and left Alt alone, which gives an extended key.
    const DWORD shift = SHIFT_PRESSED, ctrl = LEFT_CTRL_PRESSED, alt = LEFT_ALT_PRESSED;
    const DWORD enhanced = ENHANCED_KEY;
    const struct {
        const char* name;
        KEY_EVENT_RECORD key;
        DosKey expected;
    } cases[] = {
        {"a", press('A', 0x1E, L'a'), DosKey::byte('a')},
        {"Shift-A", press('A', 0x1E, L'A', shift), DosKey::byte('A')},
        {"space", press(VK_SPACE, 0x39, L' '), DosKey::byte(' ')},
        {"Enter", press(VK_RETURN, 0x1C, L'\r'), DosKey::byte(0x0D)},
        {"Esc", press(VK_ESCAPE, 0x01, 0x1B), DosKey::byte(0x1B)},
        {"Backspace", press(VK_BACK, 0x0E, 0x08), DosKey::byte(0x08)},
        {"Tab", press(VK_TAB, 0x0F, L'\t'), DosKey::byte(0x09)},
        {"Shift-Tab", press(VK_TAB, 0x0F, L'\t', shift), DosKey::extended(0x0F)},
        {"Ctrl-A", press('A', 0x1E, 0x01, ctrl), DosKey::byte(0x01)},
        {"Ctrl-@", press('2', 0x03, 0, ctrl | shift), DosKey::extended(0x03)},
        {"e acute", press(0xDE, 0x28, 0x00E9), DosKey::byte(0x82)},
        {"pound", press('3', 0x04, 0x00A3, shift), DosKey::byte(0x9C)},
        {"a character code page 437 lacks", press('E', 0x12, 0x20AC, ctrl | alt), DosKey{}},
        {"AltGr types its character", press('Q', 0x10, L'@', RIGHT_ALT_PRESSED | LEFT_CTRL_PRESSED),
         DosKey::byte('@')},
        {"Alt-X", press('X', 0x2D, L'x', alt), DosKey::extended(0x2D)},
        {"Alt-1", press('1', 0x02, L'1', alt), DosKey::extended(0x78)},
        {"Alt-0", press('0', 0x0B, L'0', alt), DosKey::extended(0x81)},
        {"Up", press(VK_UP, 0x48, 0, enhanced), DosKey::extended(0x48)},
        {"Down", press(VK_DOWN, 0x50, 0, enhanced), DosKey::extended(0x50)},
        {"Left", press(VK_LEFT, 0x4B, 0, enhanced), DosKey::extended(0x4B)},
        {"Right", press(VK_RIGHT, 0x4D, 0, enhanced), DosKey::extended(0x4D)},
        {"Home", press(VK_HOME, 0x47, 0, enhanced), DosKey::extended(0x47)},
        {"End", press(VK_END, 0x4F, 0, enhanced), DosKey::extended(0x4F)},
        {"PgUp", press(VK_PRIOR, 0x49, 0, enhanced), DosKey::extended(0x49)},
        {"PgDn", press(VK_NEXT, 0x51, 0, enhanced), DosKey::extended(0x51)},
        {"Ins", press(VK_INSERT, 0x52, 0, enhanced), DosKey::extended(0x52)},
        {"Del", press(VK_DELETE, 0x53, 0, enhanced), DosKey::extended(0x53)},
        {"keypad Up, Num Lock off", press(VK_UP, 0x48, 0), DosKey::extended(0x48)},
        {"keypad 8, Num Lock on", press(VK_NUMPAD8, 0x48, L'8'), DosKey::byte('8')},
        {"F1", press(VK_F1, 0x3B, 0), DosKey::extended(0x3B)},
        {"F10", press(VK_F10, 0x44, 0), DosKey::extended(0x44)},
        {"F11", press(VK_F11, 0x57, 0), DosKey::extended(0x85)},
        {"F12", press(VK_F12, 0x58, 0), DosKey::extended(0x86)},
        {"Shift-F1", press(VK_F1, 0x3B, 0, shift), DosKey::extended(0x54)},
        {"Ctrl-F12", press(VK_F12, 0x58, 0, ctrl), DosKey::extended(0x8A)},
        {"Alt-F4", press(VK_F4, 0x3E, 0, alt), DosKey::extended(0x6B)},
        {"Ctrl-Left", press(VK_LEFT, 0x4B, 0, ctrl | enhanced), DosKey::extended(0x73)},
        {"Ctrl-PgDn", press(VK_NEXT, 0x51, 0, RIGHT_CTRL_PRESSED | enhanced),
         DosKey::extended(0x76)},
        {"Shift alone", press(VK_SHIFT, 0x2A, 0, shift), DosKey{}},
        {"Ctrl alone", press(VK_CONTROL, 0x1D, 0, ctrl), DosKey{}},
    };
    // The keys are compared through the text of describe, so a failure shows both in readable form
    // and the name tells which row it was.
    for (const auto& c : cases) {
        EXPECT_EQ(describe(dosKeyFor(c.key)), describe(c.expected)) << c.name;
    }
}

// A release carries the same key, scan code and character as its press, so bKeyDown alone has to
// decide.
TEST(ConsoleKeys, AReleaseTypesNothing) {
    for (KEY_EVENT_RECORD key :
         {press('A', 0x1E, L'a'), press(VK_F1, 0x3B, 0), press(VK_RETURN, 0x1C, L'\r')}) {
        key.bKeyDown = FALSE;
        EXPECT_EQ(dosKeyFor(key).kind, DosKey::Kind::None);
    }
}

}  // namespace
}  // namespace pc::win
