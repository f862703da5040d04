/*
 * Writes result files through raw DOS calls and compares argument words. writeSnapshot() fills the
 * one static buffer and hands it to writeWholeFile(), which creates, writes and closes the file;
 * dosCall() returns true on an error. The other two helpers share no state with these.
 */
#include "tests/dos/dos_output.h"

#include "pc/dos/dos.h"
#include "tests/dos/snapshot.h"

namespace dostest {

namespace {

uint16_t nearOffset(const void* p) { return static_cast<uint16_t>(reinterpret_cast<uintptr_t>(p)); }

uint8_t snapshotBuffer[kSnapshotBytes];

char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

bool writeWholeFile(const char* name, const void* bytes, uint16_t size) {
    pc::Registers regs;
    regs.setAh(0x3C);  // create with no attributes
    regs.dx = nearOffset(name);
    if (pc::dos::dosCall(regs)) return false;
    uint16_t handle = regs.ax;
    regs = {};
    regs.setAh(0x40);
    regs.bx = handle;
    regs.cx = size;
    regs.dx = nearOffset(bytes);
    // DOS reports a full disk as a short count without an error, so AX must equal the size too.
    bool written = !pc::dos::dosCall(regs) && regs.ax == size;
    regs = {};
    regs.setAh(0x3E);
    regs.bx = handle;
    return !pc::dos::dosCall(regs) && written;
}

bool writeSnapshot(const char* name) {
    takeSnapshot(snapshotBuffer);
    return writeWholeFile(name, snapshotBuffer, kSnapshotBytes);
}

void numberedName(const char* prefix, int number, char* out) {
    int n = 0;
    while (prefix[n] != '\0' && n < 6) {
        out[n] = prefix[n];
        ++n;
    }
    out[n++] = static_cast<char>('0' + number / 10 % 10);
    out[n++] = static_cast<char>('0' + number % 10);
    const char kExtension[] = ".BIN";
    // The array's closing NUL is copied too: six prefix characters, two digits and these five make
    // 13 bytes.
    for (char c : kExtension) out[n++] = c;
}

bool sameWord(const char* a, const char* b) {
    for (; *a != '\0' && *b != '\0'; ++a, ++b) {
        if (upper(*a) != upper(*b)) return false;
    }
    return *a == *b;
}

}  // namespace dostest
