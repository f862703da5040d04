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
constexpr uint8_t kNotAFile = 0xFF;
// DOS's answer after a critical error its handler failed.
constexpr uint16_t kFailedOnCriticalError = 0x53;

// Each name is its code's byte, the text and a NUL; a 0 byte ends the list.
// One string rather than a table of pointers, which cost four bytes apiece,
// and only the errors a read-only open or a read can meet.
constexpr char kErrorNames[] =
    "\x02"
    "file not found\0\x03path not found\0\x04too many open files\0"
    "\x05"
    "access denied\0\x0Finvalid drive\0\x15"
    "drive not ready\0"
    "\x17"
    "data error\0\x1Bsector not found\0\x1Dwrite fault\0\x1Eread fault\0"
    "\x1Fgeneral failure\0\x20sharing violation\0\x21lock violation\0"
    "\xFFnot a file\0";

// A failed call's code; after a critical error, the error DOS met.
int failure(uint16_t code) {
    uint16_t critical = dos::lastCriticalError();
    return code == kFailedOnCriticalError && critical != 0 ? critical : code;
}

bool isDevice(uint16_t handle) { return (dos::deviceInformation(handle) & dos::kIsDevice) != 0; }

}  // namespace

namespace dos {

uint16_t deviceInformation(uint16_t handle) {
    Registers regs;
    regs.ax = 0x4400;  // IOCTL: get device information
    regs.bx = handle;
    return dosCall(regs) ? 0 : regs.dx;
}

}  // namespace dos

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
    for (const char* name = kErrorNames; *name != '\0';) {
        uint8_t code = static_cast<uint8_t>(*name++);
        if (code == error) return name;
        while (*name++ != '\0') {
        }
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
