// Console key events as the DOS key bytes a PC keyboard gives.
#include "pc/windows/console_keys.h"

#include <gtest/gtest.h>

#include "pc/shared/tests/key_cases.h"

namespace pc::win {
namespace {

// Builds the event by hand. `character` is 0 for a key that types none, and with no `state` given
// no modifier is held.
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

// Each row takes one path through dosKeyFor. The e acute, 00E9h, is past 7Fh, so it goes through
// the code page lookup and comes out as 82h. The row with 20ACh holds Ctrl and Alt, which skips
// the Alt codes, and then fails that lookup, so it types nothing.
TEST(ConsoleKeys, EachKeyAsDosGivesIt) {
    const DWORD shift = SHIFT_PRESSED, ctrl = LEFT_CTRL_PRESSED, alt = LEFT_ALT_PRESSED;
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
        {"keypad Up, Num Lock off", press(VK_UP, 0x48, 0), DosKey::extended(0x48)},
        {"keypad 8, Num Lock on", press(VK_NUMPAD8, 0x48, L'8'), DosKey::byte('8')},
        {"Shift alone", press(VK_SHIFT, 0x2A, 0, shift), DosKey{}},
        {"Ctrl alone", press(VK_CONTROL, 0x1D, 0, ctrl), DosKey{}},
    };
    // Compared as describe's text, so that a failure shows both keys in words beside the case's
    // name.
    for (const auto& c : cases) {
        EXPECT_EQ(describe(dosKeyFor(c.key)), describe(c.expected)) << c.name;
    }
}

#define PC_KEY_CASE_VIRTUAL_KEY(key, windows, ...) windows,
constexpr WORD kCaseVirtualKeys[] = {PC_KEY_CASES(PC_KEY_CASE_VIRTUAL_KEY)};
#undef PC_KEY_CASE_VIRTUAL_KEY
// The test below walks both arrays with one index, so a virtual key must have its expected codes
// at the same place.
static_assert(sizeof kCaseVirtualKeys / sizeof kCaseVirtualKeys[0] ==
              sizeof test::kKeyCases / sizeof test::kKeyCases[0]);

// Every key that sends 00h and a code, with every mixture of modifiers,
// the left and the right Ctrl and Alt keys in turn.
TEST(ConsoleKeys, EveryExtendedKeyWithEveryModifier) {
    for (size_t n = 0; n < sizeof kCaseVirtualKeys / sizeof kCaseVirtualKeys[0]; ++n) {
        const test::KeyCase& c = test::kKeyCases[n];
        for (const test::Held& held : test::kHeld) {
            // dosKeyFor reads only the Shift, Ctrl and Alt bits, so this extra bit must change
            // nothing.
            DWORD state = ENHANCED_KEY;
            // A row marked as shifted is matched only while Shift is down, so Shift is held for it
            // in every mixture.
            if (held.shift || c.shifted) state |= SHIFT_PRESSED;
            // Even rows use the left key and odd rows the right, so each side is covered across
            // the table, not for each key.
            if (held.ctrl) state |= n % 2 == 0 ? LEFT_CTRL_PRESSED : RIGHT_CTRL_PRESSED;
            if (held.alt) state |= n % 2 == 0 ? LEFT_ALT_PRESSED : RIGHT_ALT_PRESSED;
            // Scan code and character are both 0, so the answer can come only from the virtual
            // key. `held.code` is a pointer to the member of the case that holds the code expected
            // for this mixture.
            EXPECT_EQ(describe(dosKeyFor(press(kCaseVirtualKeys[n], 0, 0, state))),
                      describe(DosKey::extended(c.*held.code)))
                << held.name << c.name;
        }
    }
}

// The events keep their characters and codes, so only the cleared key-down flag can make the
// result None.
TEST(ConsoleKeys, AReleaseTypesNothing) {
    for (KEY_EVENT_RECORD key :
         {press('A', 0x1E, L'a'), press(VK_F1, 0x3B, 0), press(VK_RETURN, 0x1C, L'\r')}) {
        key.bKeyDown = FALSE;
        EXPECT_EQ(dosKeyFor(key).kind, DosKey::Kind::None);
    }
}

}  // namespace
}  // namespace pc::win
