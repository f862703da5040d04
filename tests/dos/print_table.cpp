/*
 * Sends a fixed run of formatted lines through the console layer and returns the result of the
 * closing flush.
 */
#include "tests/dos/print_table.h"

#include <stdint.h>

#include "console/console.h"

namespace dostest {

bool printTable() {
    printOut("plain line\n");
    printOut("%d %d %d %d %d\n", 0, 7, -1, 32767, -32768);
    printOut("%u %u %x %x %x\n", 0u, 65535u, 0xBEEFu, 0u, 0x1Fu);
    // %% takes no argument, so the last %s is the one paired with the null pointer.
    printOut("[%s] [%s] [%c%c] 100%% %s\n", "text", "", 'A', 'z',
             static_cast<const char*>(nullptr));
    printOut("\n\nblank lines above, a lone CR here:\r, and a tab:\t.\n");
    // Past the 512-byte buffer several times over.
    for (int16_t i = 0; i < 40; ++i) printOut("filler line %d of forty, to pass the buffer\n", i);
    printError("to standard error %d\n", 2);
    printOut("no line feed at the end");
    return flushOutput();
}

}  // namespace dostest
