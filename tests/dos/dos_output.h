// Files a DOS test tool writes for the host to read back: raw bytes, with
// no line-end translation. DOS only.
#ifndef TESTS_DOS_DOS_OUTPUT_H
#define TESTS_DOS_DOS_OUTPUT_H

#include <stdint.h>

namespace dostest {

// Creates (or empties) `name` and writes `size` bytes; false on any error.
bool writeWholeFile(const char* name, const void* bytes, uint16_t size);
// Writes a snapshot of the page to `name`.
bool writeSnapshot(const char* name);
// "<prefix>NN.BIN" into `out` (at least 13 bytes), NN from 01 to 99.
void numberedName(const char* prefix, int number, char* out);
// Case-insensitive equality of two argument words.
bool sameWord(const char* a, const char* b);

}  // namespace dostest

#endif
