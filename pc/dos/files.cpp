// The seam's DOS files and standard handles: INT 21h handle calls.
#include "pc/dos/dos.h"
#include "pc/dos/handlers.h"
#include "pc/pc.h"

namespace pc {

namespace {

constexpr uint16_t kStandardOutput = 1;
constexpr uint16_t kStandardError = 2;

// DOS takes a buffer as DS:DX; in a .COM program DS is our only segment, so
// a pointer's value is its offset there.
uint16_t offsetOf(const void* p) { return static_cast<uint16_t>(reinterpret_cast<uintptr_t>(p)); }

bool writeHandle(uint16_t handle, const char* bytes, uint16_t size) {
    if (size == 0) return true;
    Registers regs;
    regs.setAh(0x40);
    regs.bx = handle;
    regs.cx = size;
    regs.dx = offsetOf(bytes);
    // Fewer bytes than asked means the disk is full.
    return !dos::dosCall(regs) && regs.ax == size;
}

// Ours, beyond DOS's codes: a character device was named.
constexpr uint16_t kNotAFile = 0x100;
// DOS's answer after a critical error its handler failed.
constexpr uint16_t kFailedOnCriticalError = 0x53;

struct ErrorName {
    uint16_t code;
    const char* text;
};

constexpr ErrorName kErrorNames[] = {
    {1, "invalid function"},   {2, "file not found"},
    {3, "path not found"},     {4, "too many open files"},
    {5, "access denied"},      {6, "invalid handle"},
    {8, "not enough memory"},  {12, "invalid access code"},
    {15, "invalid drive"},     {19, "disk is write-protected"},
    {21, "drive not ready"},   {23, "data error"},
    {25, "seek error"},        {26, "unknown media type"},
    {27, "sector not found"},  {29, "write fault"},
    {30, "read fault"},        {31, "general failure"},
    {32, "sharing violation"}, {33, "lock violation"},
    {kNotAFile, "not a file"},
};

// A failed call's code; after a critical error, the error DOS met.
int failure(uint16_t code) {
    uint16_t critical = dos::lastCriticalError();
    return code == kFailedOnCriticalError && critical != 0 ? critical : code;
}

bool isDevice(uint16_t handle) {
    Registers regs;
    regs.ax = 0x4400;  // IOCTL: get device information
    regs.bx = handle;
    return !dos::dosCall(regs) && (regs.dx & 0x0080) != 0;
}

}  // namespace

FileHandle openFile(const char* name, int* error) {
    Registers regs;
    regs.ax = 0x3D00;  // open, read only
    regs.dx = offsetOf(name);
    if (dos::dosCall(regs)) {
        *error = failure(regs.ax);
        return kNoFile;
    }
    // NUL, CON, CLOCK$ and the like open as well as files do, but give no
    // text that ends (NUL has endless zero bytes in some DOSes, CON waits for
    // keys the pager wants too).
    FileHandle file = static_cast<FileHandle>(regs.ax);
    if (isDevice(regs.ax)) {
        closeFile(file);
        *error = kNotAFile;
        return kNoFile;
    }
    return file;
}

int32_t readFile(FileHandle file, uint8_t* buffer, uint16_t size, int* error) {
    Registers regs;
    regs.setAh(0x3F);
    regs.bx = static_cast<uint16_t>(file);
    regs.cx = size;
    regs.dx = offsetOf(buffer);
    if (dos::dosCall(regs)) {
        *error = failure(regs.ax);
        return -1;
    }
    return regs.ax;
}

void closeFile(FileHandle file) {
    Registers regs;
    regs.setAh(0x3E);
    regs.bx = static_cast<uint16_t>(file);
    dos::dosCall(regs);
}

const char* errorText(int error) {
    for (const ErrorName& name : kErrorNames) {
        if (name.code == error) return name.text;
    }
    return "DOS error";
}

bool writeStandard(Stream stream, const char* bytes, uint16_t size) {
    uint16_t handle = stream == Stream::Output ? kStandardOutput : kStandardError;
    bool written = true;
    // Each line feed goes out as CR LF, the run before it as it stands.
    while (size > 0) {
        uint16_t run = 0;
        while (run < size && bytes[run] != '\n') ++run;
        written = writeHandle(handle, bytes, run) && written;
        if (run == size) break;
        written = writeHandle(handle, "\r\n", 2) && written;
        bytes += run + 1;
        size = static_cast<uint16_t>(size - run - 1);
    }
    return written;
}

// DOS code pages give every byte from 80h a glyph and the console acts on
// none of them, so only the bytes below 20h, and 7Fh, need an escape there;
// a name in the PC's own letters (an accented capital is 90h) stays readable.
TextEncoding standardEncoding() { return TextEncoding::PcCodePage; }

bool outputIsDevice() { return isDevice(kStandardOutput); }

}  // namespace pc
