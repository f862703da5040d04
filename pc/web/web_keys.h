// A browser's key press as the PC keyboard would have given it to DOS,
// with the same results as the terminal and console front ends: a
// character as its code page 437 byte, Enter, Esc, Backspace, Tab and the
// Ctrl-letters as their control bytes, and the cursor, editing and
// function keys and the Alt-letters and Alt-digits as 00h and the BIOS's
// code. Ctrl-C and Ctrl-Break are no key: they end the program, as a
// terminal's Ctrl-C does.
#ifndef PC_WEB_WEB_KEYS_H
#define PC_WEB_WEB_KEYS_H

#include <string>

#include "pc/shared/dos_key.h"

namespace pc::web {

// The fields of a DOM keydown event that say what was typed.
struct KeyEvent {
    // The DOM `key` value in UTF-8: "a", "A", "é", "Enter", "ArrowDown",
    // "F5", "Dead", ...
    std::string key;
    // The DOM `code` value, the key's place on the keyboard: "KeyA",
    // "Digit1", "Numpad5", ...
    std::string code;
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
    bool meta = false;
    // The DOM `isComposing`: the key belongs to an input method's text.
    bool composing = false;
};

// What a key press does to the running program.
struct KeyAction {
    // The key the program reads; None when it reads nothing.
    DosKey typed;
    // Ctrl-C or Ctrl-Break: the program ends with status 130.
    bool interrupt = false;

    // The program takes the key, so the browser should not act on it too.
    bool taken() const { return interrupt || typed.kind != DosKey::Kind::None; }
};

// Nothing for a modifier alone, a dead key, an input method's key, a key
// with Meta (the system's, not the program's), or a character code page
// 437 cannot show.
KeyAction keyActionFor(const KeyEvent& event);

}  // namespace pc::web

#endif
