// The DOS console services the programs use: the keyboard through INT 21h
// and formatted output on the standard handles.
#ifndef CONSOLE_CONSOLE_H
#define CONSOLE_CONSOLE_H

[[maybe_unused]] static const char kConsoleHeaderId[] = "@(#)console.h 1.00 12/22/26";

#include <stdint.h>

// Non-zero when a character waits at standard input (INT 21h, AH = 0Bh).
int16_t keyAvailable();
// Waits for the next character, unechoed (INT 21h, AH = 07h): 0-255.
int16_t readKey();
// Takes one key press: both bytes of an extended key (first byte 0).
void consumeKey();

// printf-style output of %d (16-bit signed), %u and %x (16-bit unsigned),
// %s, %c and %% (messages/message_format.h): the text of %s and %c is quoted,
// so a control byte in a name reaches the reader as an escape, never raw.
// Standard output is held in a 512-byte buffer unless it is the console;
// standard error is never held.
void printOut(const char* format, ...);
void printError(const char* format, ...);
// Writes what standard output still holds; false when any output failed.
bool flushOutput();
// True once any write to standard output has failed.
bool outputFailed();
// Standard output as at the program's start: nothing held, nothing failed.
void resetOutput();

#endif
