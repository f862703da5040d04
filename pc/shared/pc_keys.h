// The keys a PC keyboard sends as 00h and a second byte (INT 16h, DOS 07h),
// and that second byte for each, alone and with Shift, Ctrl or Alt. Every
// front end turns its own key events into these the same way.
#ifndef PC_SHARED_PC_KEYS_H
#define PC_SHARED_PC_KEYS_H

#include <cstdint>

namespace pc {

// clang-format off
enum class PcKey {
    Up, Down, Left, Right, Home, End, PageUp, PageDown, Insert, Delete,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12
};
// clang-format on

// The BIOS's byte after 00h; Ctrl wins over Alt, and Alt over Shift, as
// the BIOS has one code per key for each and none for their mixtures.
uint8_t extendedCode(PcKey key, bool shift, bool ctrl, bool alt);

// Alt with a letter ('a'-'z' or 'A'-'Z') or a digit ('0'-'9'): the byte
// after 00h, the scan code of the letter's key and 78h-81h for the digit
// row's 1 to 0. Returns 0, which no key sends, for any other character.
uint8_t altKeyCode(char letterOrDigit);

}  // namespace pc

#endif
