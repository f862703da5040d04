// What a DOS program leaves as it found it, however it ends: the page and
// the hardware cursor (when it changed them), the mouse pointer and the
// vectors it took over. DOS is the system here, so this layer does what the
// terminal front end does on Linux; the class code installs nothing.
#ifndef PC_DOS_PUT_BACK_H
#define PC_DOS_PUT_BACK_H

#include <stdint.h>

namespace pc::dos {

// The program wrote the page or asked the video BIOS for something. A
// program that never did (mousedemo) keeps what its output scrolled onto
// the console when it ends.
extern bool displayChanged;

// Notes whether a reset, show or hide request of the program left the
// pointer shown, for putBack to hide it.
void noteMouseRequest(uint16_t function);

// At the start, before the program runs: the page, the mode and the cursor.
void saveDisplay();

// The mouse pointer hidden, and the page and the cursor as they were at the
// start if the program changed them.
void putBack();

// Writes "NAME: not enough memory" on standard error.
void sayNotEnoughMemory();

// The vectors back, then DOS function 4Ch with `status`.
[[noreturn]] void endProgram(uint8_t status);

// Ctrl-C or Ctrl-Break: everything put back, status 130 as on Linux.
[[noreturn]] void endOnBreak();

}  // namespace pc::dos

// The program's name for messages of the DOS layer ("filepager"); a program
// that gives none is "program".
extern "C" const char dosProgramName[];

#endif
