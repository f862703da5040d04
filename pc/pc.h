// The seam between the programs and the machine they run on.
//
// Everything the class modules, console/ and messages/ need of the platform
// is here: software interrupts with a register block, far memory, DOS files
// and the standard handles. The emulated PC (pc/virtual/) and real DOS
// (pc/dos/) each implement it once. Only freestanding headers may be included.
#ifndef PC_PC_H
#define PC_PC_H

#include <stdint.h>

namespace pc {

// AX, BX, CX, DX with their byte halves, as a software interrupt sees them.
struct Registers {
    uint16_t ax = 0;
    uint16_t bx = 0;
    uint16_t cx = 0;
    uint16_t dx = 0;

    uint8_t ah() const { return static_cast<uint8_t>(ax >> 8); }
    uint8_t al() const { return static_cast<uint8_t>(ax); }
    uint8_t bh() const { return static_cast<uint8_t>(bx >> 8); }
    uint8_t bl() const { return static_cast<uint8_t>(bx); }
    uint8_t ch() const { return static_cast<uint8_t>(cx >> 8); }
    uint8_t cl() const { return static_cast<uint8_t>(cx); }
    uint8_t dh() const { return static_cast<uint8_t>(dx >> 8); }
    uint8_t dl() const { return static_cast<uint8_t>(dx); }

    void setAh(uint8_t v) { ax = static_cast<uint16_t>((ax & 0x00FF) | (v << 8)); }
    void setAl(uint8_t v) { ax = static_cast<uint16_t>((ax & 0xFF00) | v); }
    void setBh(uint8_t v) { bx = static_cast<uint16_t>((bx & 0x00FF) | (v << 8)); }
    void setBl(uint8_t v) { bx = static_cast<uint16_t>((bx & 0xFF00) | v); }
    void setCh(uint8_t v) { cx = static_cast<uint16_t>((cx & 0x00FF) | (v << 8)); }
    void setCl(uint8_t v) { cx = static_cast<uint16_t>((cx & 0xFF00) | v); }
    void setDh(uint8_t v) { dx = static_cast<uint16_t>((dx & 0x00FF) | (v << 8)); }
    void setDl(uint8_t v) { dx = static_cast<uint16_t>((dx & 0xFF00) | v); }
};

// Raises software interrupt `vector` with `regs` loaded; on return `regs`
// holds what the handler left in AX, BX, CX and DX.
void interrupt(uint8_t vector, Registers& regs);

// A real-mode address: linear address = segment * 16 + offset.
struct FarPointer {
    uint16_t segment = 0;
    uint16_t offset = 0;
};

// The segment of the text page in video mode `mode`, the mode byte compared
// whole: the monochrome page in modes 7 and 60h, the colour one in any other.
// The Screen finds its page by it, and DOS's put-back the page to put back.
constexpr uint16_t textPageSegment(uint8_t mode) {
    return (mode == 7 || mode == 0x60) ? 0xB000 : 0xB800;
}

uint8_t peekByte(FarPointer at);
void pokeByte(FarPointer at, uint8_t value);
// A cell is the 16-bit little-endian word at `at`: character, then attribute.
uint16_t peekCell(FarPointer at);
void pokeCell(FarPointer at, uint16_t value);

// DOS file handles. Errors are the platform's own codes; errorText names one.
using FileHandle = int16_t;
constexpr FileHandle kNoFile = -1;

// Opens `name` for reading; kNoFile with *error set when it cannot.
FileHandle openFile(const char* name, int* error);
// Reads up to `size` bytes; returns the count (0 at the end) or -1 with
// *error set.
int32_t readFile(FileHandle file, uint8_t* buffer, uint16_t size, int* error);
void closeFile(FileHandle file);
const char* errorText(int error);

// The standard handles. writeStandard returns false when the bytes could not
// all be written. A line feed is written as the platform ends lines.
enum class Stream : uint8_t { Output, Error };
bool writeStandard(Stream stream, const char* bytes, uint16_t size);
// True when standard output is a character device (the console) rather than
// a file or a pipe: such output is not held back in a buffer.
bool outputIsDevice();

// What whoever reads the standard handles makes of bytes 80h-FFh, so that a
// message can show outside text without handing that reader a control.
enum class TextEncoding : uint8_t {
    // UTF-8: a sequence that is not valid, or that encodes U+0080-U+009F
    // (the C1 controls), must not reach it.
    Utf8,
    // One byte a character, 80h-9Fh being the C1 controls (ISO 8859 and the
    // other single-byte locales).
    EightBit,
    // One byte a character, every byte from 80h a glyph (the PC's own code
    // pages, as the DOS console shows them).
    PcCodePage,
};
TextEncoding standardEncoding();

}  // namespace pc

#endif
