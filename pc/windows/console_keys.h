// A console key event as the PC keyboard would have given it to DOS: a
// character as its code page 437 byte, a control key as its DOS byte, and
// the cursor, editing and function keys as 00h and the BIOS's code.
#ifndef PC_WINDOWS_CONSOLE_KEYS_H
#define PC_WINDOWS_CONSOLE_KEYS_H

#include <windows.h>

#include "pc/shared/dos_key.h"

namespace pc::win {

// What one press of `key` types; None for a release, a modifier alone, or
// a character code page 437 cannot show.
DosKey dosKeyFor(const KEY_EVENT_RECORD& key);

}  // namespace pc::win

#endif
