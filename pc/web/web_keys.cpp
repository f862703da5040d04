#include "pc/web/web_keys.h"

#include "pc/shared/cp437.h"
#include "pc/shared/pc_keys.h"
#include "pc/shared/utf8.h"

namespace pc::web {

namespace {

// The keys that type one control byte whatever the modifiers (Shift-Tab
// aside).
constexpr struct {
    const char* name;
    uint8_t byte;
} kControlKeys[] = {
    {"Enter", 0x0D},
    {"Escape", 0x1B},
    {"Backspace", 0x08},
    {"Tab", 0x09},
};

// Ctrl with one of these types the control byte that is its ASCII code
// less 40h, as on a terminal.
constexpr char kCtrlPunctuation[] = "[\\]^_";

KeyAction typed(DosKey key) { return {key, false}; }

KeyAction interrupt() { return {DosKey{}, true}; }

// The one character `text` holds in UTF-8, or -1 when it holds none, more
// than one, or no character at all: key names like "Enter" are not
// characters.
long singleCodePoint(const std::string& text) {
    Utf8Char c = decodeUtf8(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    if (c.kind != Utf8Char::Kind::Character || c.length != text.size()) return -1;
    return static_cast<long>(c.code);
}

// The letter or digit of the key's place on the keyboard ("KeyA" 'a',
// "Digit1" '1'), or 0: what a key with Ctrl or Alt means when the layout
// types something else there (Cyrillic letters, Option's characters).
char placeOf(const std::string& code) {
    if (code.size() == 4 && code.compare(0, 3, "Key") == 0 && code[3] >= 'A' && code[3] <= 'Z')
        return static_cast<char>(code[3] - 'A' + 'a');
    if (code.size() == 6 && code.compare(0, 5, "Digit") == 0 && code[5] >= '0' && code[5] <= '9')
        return code[5];
    return 0;
}

char asciiLetterOrDigit(long character) {
    if (character >= 'A' && character <= 'Z') return static_cast<char>(character - 'A' + 'a');
    if ((character >= 'a' && character <= 'z') || (character >= '0' && character <= '9'))
        return static_cast<char>(character);
    return 0;
}

// Ctrl, without Alt, with a character key: the control byte a terminal
// would send, Ctrl-C the interrupt, nothing for the keys the PC gives no
// code (Ctrl-1, Ctrl-=).
KeyAction withCtrl(long character, const std::string& code) {
    char letter = asciiLetterOrDigit(character);
    if (letter == 0) letter = placeOf(code);
    if (letter >= 'a' && letter <= 'z') {
        if (letter == 'c') return interrupt();
        return typed(DosKey::byte(static_cast<uint8_t>(letter - 'a' + 1)));
    }
    // Ctrl-@ (Ctrl-2 and Ctrl-Space too) is 00h on a terminal; on the PC it
    // is 00h 03h, never a lone 00h that would start an extended key.
    if (character == '@' || character == ' ' || code == "Digit2")
        return typed(DosKey::extended(0x03));
    for (const char* p = kCtrlPunctuation; *p != '\0'; ++p) {
        if (character == *p) return typed(DosKey::byte(static_cast<uint8_t>(*p - 0x40)));
    }
    return {};
}

}  // namespace

KeyAction keyActionFor(const KeyEvent& event) {
    if (event.composing || event.meta) return {};
    // Ctrl-Break: the DOM calls it Cancel, or Pause with Ctrl held.
    if (event.key == "Cancel" || (event.ctrl && event.code == "Pause")) return interrupt();
    // A key the browser cannot name is taken by its place, whose name is
    // the named keys' own (WebKitGTK gives Shift+Tab, GTK's ISO_Left_Tab,
    // as "Unidentified" on Tab); a place of a key that types, "KeyA", names
    // none of them.
    const std::string& name = event.key == "Unidentified" ? event.code : event.key;
    // The keys that send 00h and a code, by their DOM key values.
    const KeyRow* extended = findKeyRow(
        [&](const KeyRow& row) { return name == row.dom && (event.shift || !row.shifted); });
    if (extended != nullptr)
        return typed(DosKey::extended(extendedCode(*extended, event.shift, event.ctrl, event.alt)));
    for (const auto& control : kControlKeys) {
        if (name == control.name) return typed(DosKey::byte(control.byte));
    }
    long character = singleCodePoint(event.key);
    if (character < 0) return {};
    // Ctrl with Alt is AltGr on Windows, which types characters.
    bool altGr = event.ctrl && event.alt;
    if (event.alt && !altGr) {
        char key = asciiLetterOrDigit(character);
        if (key == 0) key = placeOf(event.code);
        if (key != 0) return typed(DosKey::extended(altKeyCode(key)));
    }
    if (event.ctrl && !altGr) return withCtrl(character, event.code);
    int byte = cp437FromUnicode(static_cast<char32_t>(character));
    if (byte < 0) return {};
    return typed(DosKey::byte(static_cast<uint8_t>(byte)));
}

}  // namespace pc::web
