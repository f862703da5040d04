// Formatted output through console/, the same on DOS and on the emulated
// PC: every conversion, a buffer's worth and more, both handles.
// Freestanding.
#ifndef TESTS_DOS_PRINT_TABLE_H
#define TESTS_DOS_PRINT_TABLE_H

namespace dostest {

// Writes the table to standard output and one line to standard error, then
// flushes; false when output failed.
bool printTable();

}  // namespace dostest

#endif
