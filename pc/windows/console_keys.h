// A console key event as the PC keyboard would have given it to DOS: a
// character as its code page 437 byte, a control key as its DOS byte, and
// the cursor, editing and function keys as 00h and the BIOS's code.
#ifndef PC_WINDOWS_CONSOLE_KEYS_H
#define PC_WINDOWS_CONSOLE_KEYS_H

#include <windows.h>

#include <cstdint>

namespace pc::win {

struct DosKey {
    enum class Kind { None, Byte, Extended };
    Kind kind = Kind::None;
    // Byte: the key's byte. Extended: the byte that follows 00h.
    uint8_t code = 0;

    static DosKey byte(uint8_t code) { return {Kind::Byte, code}; }
    static DosKey extended(uint8_t code) { return {Kind::Extended, code}; }
};

// What one press of `key` types; None for a release, a modifier alone, or
// a character code page 437 cannot show.
DosKey dosKeyFor(const KEY_EVENT_RECORD& key);

}  // namespace pc::win

#endif
