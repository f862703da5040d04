// Browser key events as the DOS key bytes the terminal and console front
// ends give for the same keys.
#include "pc/web/web_keys.h"

#include <gtest/gtest.h>

#include <string>

#include "pc/shared/tests/key_cases.h"

namespace pc::web {
namespace {

enum Modifiers { kNone = 0, kShift = 1, kCtrl = 2, kAlt = 4, kMeta = 8 };

// Leaves composing false, since no modifier bit stands for it; a case within a composition has to
// set that field itself.
KeyEvent press(const char* key, const char* code, int modifiers = kNone) {
    KeyEvent event;
    event.key = key;
    event.code = code;
    event.shift = (modifiers & kShift) != 0;
    event.ctrl = (modifiers & kCtrl) != 0;
    event.alt = (modifiers & kAlt) != 0;
    event.meta = (modifiers & kMeta) != 0;
    return event;
}

// An interrupt is told first, because its typed key is empty and would otherwise read the same as
// a key that does nothing.
std::string describe(const KeyAction& action) {
    return action.interrupt ? "interrupt" : pc::describe(action.typed);
}

struct Case {
    const char* name;
    KeyEvent event;
    const char* expected;
};

// Checks each case by its text and by taken(), so a key left to the browser must both type nothing
// and be reported as not taken. A failure doesn't stop the loop.
void expectAll(const std::initializer_list<Case>& cases) {
    for (const Case& c : cases) {
        KeyAction action = keyActionFor(c.event);
        EXPECT_EQ(describe(action), c.expected) << c.name;
        EXPECT_EQ(action.taken(), std::string(c.expected) != "nothing") << c.name;
    }
}

// With neither Ctrl nor Alt the key's place has no say: C3h A9h is U+00E9 and types 82h even at
// Digit2. Ctrl and Alt together skip both the Alt and the Ctrl branch of keyActionFor, so @ at
// KeyQ gives 40h and not Alt-Q's 00h 10h.
TEST(WebKeys, CharactersTypeTheirCodePage437Bytes) {
    expectAll({
        {"a", press("a", "KeyA"), "61h"},
        {"Shift-A", press("A", "KeyA", kShift), "41h"},
        {"space", press(" ", "Space"), "20h"},
        {"tilde", press("~", "Backquote", kShift), "7Eh"},
        {"keypad 8, Num Lock on", press("8", "Numpad8"), "38h"},
        {"e acute", press("\xC3\xA9", "Digit2"), "82h"},
        {"pound", press("\xC2\xA3", "Digit3", kShift), "9Ch"},
        {"a character code page 437 lacks", press("\xE2\x82\xAC", "KeyE"), "nothing"},
        {"AltGr on Windows types its character", press("@", "KeyQ", kCtrl | kAlt), "40h"},
        {"AltGr's character code page 437 lacks", press("\xE2\x82\xAC", "KeyE", kCtrl | kAlt),
         "nothing"},
    });
}

// A Ctrl-letter is its number in the alphabet, whatever its case: Z is 26, 1Ah. A character that
// is no ASCII letter or digit gives way to the key's place. Ctrl-^ finds the digit 6 there, which
// is no letter, and goes on to the punctuation: 5Eh - 40h = 1Eh.
TEST(WebKeys, ControlKeysTypeTheirDosBytes) {
    expectAll({
        {"Enter", press("Enter", "Enter"), "0Dh"},
        {"keypad Enter", press("Enter", "NumpadEnter"), "0Dh"},
        {"Esc", press("Escape", "Escape"), "1Bh"},
        {"Backspace", press("Backspace", "Backspace"), "08h"},
        {"Tab", press("Tab", "Tab"), "09h"},
        {"Ctrl-A", press("a", "KeyA", kCtrl), "01h"},
        {"Ctrl-Shift-Z", press("Z", "KeyZ", kCtrl | kShift), "1Ah"},
        {"Ctrl-letter on a Cyrillic layout", press("\xD1\x84", "KeyA", kCtrl), "01h"},
        {"Ctrl-[", press("[", "BracketLeft", kCtrl), "1Bh"},
        {"Ctrl-\\", press("\\", "Backslash", kCtrl), "1Ch"},
        {"Ctrl-]", press("]", "BracketRight", kCtrl), "1Dh"},
        {"Ctrl-^", press("^", "Digit6", kCtrl | kShift), "1Eh"},
        {"Ctrl-_", press("_", "Minus", kCtrl | kShift), "1Fh"},
        {"Ctrl-@", press("@", "Digit2", kCtrl | kShift), "00h 03h"},
        {"Ctrl-2", press("2", "Digit2", kCtrl), "00h 03h"},
        {"Ctrl-Space", press(" ", "Space", kCtrl), "00h 03h"},
        {"Ctrl-1, which the PC gives no code", press("1", "Digit1", kCtrl), "nothing"},
        {"Ctrl-., the page's key to move the focus on", press(".", "Period", kCtrl), "nothing"},
    });
}

// The character is asked before the place, so c at KeyI interrupts; the Cyrillic letter at KeyC
// does so by its place. Cancel interrupts by its key value alone, while Pause needs Ctrl held.
TEST(WebKeys, CtrlCAndCtrlBreakInterrupt) {
    expectAll({
        {"Ctrl-C", press("c", "KeyC", kCtrl), "interrupt"},
        {"Ctrl-Shift-C", press("C", "KeyC", kCtrl | kShift), "interrupt"},
        {"Ctrl-C on a Cyrillic layout", press("\xD1\x81", "KeyC", kCtrl), "interrupt"},
        {"Ctrl-C on a layout with C elsewhere", press("c", "KeyI", kCtrl), "interrupt"},
        {"Ctrl-Break as Cancel", press("Cancel", "Pause", kCtrl), "interrupt"},
        {"Ctrl-Break where the keyboard names no place", press("Cancel", "", kCtrl), "interrupt"},
        {"Ctrl-Pause", press("Pause", "Pause", kCtrl), "interrupt"},
        {"Pause alone", press("Pause", "Pause"), "nothing"},
        {"c", press("c", "KeyC"), "63h"},
        {"Alt-C", press("c", "KeyC", kAlt), "00h 2Eh"},
    });
}

// Alt looks for a letter or digit in the character, then in the place: ! is neither, so Digit1
// makes it Alt-1. The minus key offers none either way and falls through to its own single byte.
TEST(WebKeys, AltLettersAndDigitsAreTheirBiosCodes) {
    expectAll({
        {"Alt-X", press("x", "KeyX", kAlt), "00h 2Dh"},
        {"Alt-Shift-Q", press("Q", "KeyQ", kAlt | kShift), "00h 10h"},
        {"Alt-M", press("m", "KeyM", kAlt), "00h 32h"},
        {"Alt-1", press("1", "Digit1", kAlt), "00h 78h"},
        {"Alt-0", press("0", "Digit0", kAlt), "00h 81h"},
        {"Alt-Shift-1", press("!", "Digit1", kAlt | kShift), "00h 78h"},
        {"Option-A's character on a Mac", press("\xC3\xA5", "KeyA", kAlt), "00h 1Eh"},
        {"Alt-letter on a Cyrillic layout", press("\xD1\x84", "KeyA", kAlt), "00h 1Eh"},
        {"Alt with another key types it", press("-", "Minus", kAlt), "2Dh"},
    });
}

// Every key that sends 00h and a code, with every mixture of modifiers.
TEST(WebKeys, EveryExtendedKeyWithEveryModifier) {
    for (const test::KeyCase& c : test::kKeyCases) {
        for (const test::Held& held : test::kHeld) {
            // A row marked shifted is matched only with Shift held, so Shift is added for it even
            // where the mixture lacks it. The || binds before the ?:, so either one sets the bit.
            int modifiers = (held.shift || c.shifted ? kShift : kNone) |
                            (held.ctrl ? kCtrl : kNone) | (held.alt ? kAlt : kNone);
            // held.code points to a member of KeyCase, so each mixture picks its own expected code
            // from the key's row. The DOM name serves as key and place alike.
            EXPECT_EQ(describe(keyActionFor(press(c.dom, c.dom, modifiers))),
                      pc::describe(DosKey::extended(c.*held.code)))
                << held.name << c.name;
        }
    }
    expectAll({{"keypad Up, Num Lock off", press("ArrowUp", "Numpad8"), "00h 48h"}});
}

// A phone's keyboard gives text, not keys: the page makes each character
// a key with no place on the keyboard, which types what the same character
// from a desktop's key types.
TEST(WebKeys, TextWithoutKeyPlacesTypesTheSameBytes) {
    // An empty code matches no place, and without Ctrl or Alt none is looked for. The 41h comes
    // from the character itself, so the missing Shift doesn't matter. The last row is one valid
    // character, U+1F600, refused only for want of a byte in code page 437.
    expectAll({
        {"a", press("a", ""), "61h"},
        {"A, typed with no Shift held", press("A", ""), "41h"},
        {"space", press(" ", ""), "20h"},
        {"e acute", press("\xC3\xA9", ""), "82h"},
        {"u umlaut", press("\xC3\xBC", ""), "81h"},
        {"a character code page 437 lacks", press("\xE2\x82\xAC", ""), "nothing"},
        {"a character beyond the BMP", press("\xF0\x9F\x98\x80", ""), "nothing"},
    });
}

TEST(WebKeys, KeysThatTypeNothingAreLeftToTheBrowser) {
    KeyEvent composing = press("a", "KeyA");
    composing.composing = true;
    // The malformed rows hold the rule that key must be exactly one valid character from end to
    // end: e with U+0301 decodes as one byte out of three and is refused. E0h 81h 81h would come
    // out as 41h, an A, if overlong forms were let through.
    expectAll({
        {"Shift alone", press("Shift", "ShiftLeft", kShift), "nothing"},
        {"Ctrl alone", press("Control", "ControlLeft", kCtrl), "nothing"},
        {"Alt alone", press("Alt", "AltLeft", kAlt), "nothing"},
        {"Caps Lock", press("CapsLock", "CapsLock"), "nothing"},
        {"a dead key", press("Dead", "BracketLeft"), "nothing"},
        {"an input method's key", press("Process", "KeyA"), "nothing"},
        {"a key within a composition", composing, "nothing"},
        {"Meta-C, the system's copy", press("c", "KeyC", kMeta), "nothing"},
        {"Meta-Up", press("ArrowUp", "ArrowUp", kMeta), "nothing"},
        {"a key no PC has", press("F13", "F13"), "nothing"},
        {"an unidentified key", press("Unidentified", ""), "nothing"},
        {"an unidentified key at a letter's place", press("Unidentified", "KeyA"), "nothing"},
        {"no key value", press("", ""), "nothing"},
        {"a lone UTF-8 lead byte", press("\xC3", "KeyA"), "nothing"},
        {"a UTF-8 lead byte and no continuation", press("\xC3)", "KeyA"), "nothing"},
        {"a character and a combining mark", press("e\xCC\x81", "KeyE"), "nothing"},
        {"an overlong form", press("\xE0\x81\x81", ""), "nothing"},
        {"a surrogate", press("\xED\xA0\x80", ""), "nothing"},
    });
}

// WebKitGTK names Shift+Tab (GTK's ISO_Left_Tab) "Unidentified", at Tab's
// place: a named key the browser leaves unnamed is taken by its place.
TEST(WebKeys, AnUnidentifiedNamedKeyIsTakenByItsPlace) {
    // Each place is looked up as if it were the key value. Shift-Tab has to be found among the
    // extended keys before the control keys are tried, or it would type 09h.
    expectAll({
        {"Shift-Tab", press("Unidentified", "Tab", kShift), "00h 0Fh"},
        {"Enter", press("Unidentified", "Enter"), "0Dh"},
        {"F5", press("Unidentified", "F5"), "00h 3Fh"},
    });
}

}  // namespace
}  // namespace pc::web
