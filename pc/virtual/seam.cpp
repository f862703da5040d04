// The pc/ seam on the emulated PC: every call goes to the installed machine.
#include "pc/pc.h"
#include "pc/virtual/machine.h"

namespace pc {

using virt::Machine;

// The registers go by reference because answers come back in them, as `Video::handleInterrupt`
// leaves the mode in AL for AH=0Fh.
void interrupt(uint8_t vector, Registers& regs) { Machine::current().interrupt(vector, regs); }

uint8_t peekByte(FarPointer at) { return Machine::current().programPeek(at); }

void pokeByte(FarPointer at, uint8_t value) { Machine::current().programPoke(at, value); }

uint16_t peekCell(FarPointer at) {
    Machine& machine = Machine::current();
    FarPointer high = at;
    // The cast wraps the offset within 16 bits: a cell at offset FFFFh has its high byte at 0000h,
    // with the rest of the pointer unchanged.
    high.offset = static_cast<uint16_t>(at.offset + 1);
    return static_cast<uint16_t>(machine.programPeek(at) | machine.programPeek(high) << 8);
}

void pokeCell(FarPointer at, uint16_t value) {
    Machine& machine = Machine::current();
    FarPointer high = at;
    high.offset = static_cast<uint16_t>(at.offset + 1);
    // Low byte first, as `peekCell` reads it: 0741h puts 41h at the offset and 07h after it.
    machine.programPoke(at, static_cast<uint8_t>(value));
    machine.programPoke(high, static_cast<uint8_t>(value >> 8));
}

FileHandle openFile(const char* name, int* error) {
    return Machine::current().files().open(name, error);
}

int32_t readFile(FileHandle file, uint8_t* buffer, uint16_t size, int* error) {
    return Machine::current().files().read(file, buffer, size, error);
}

void closeFile(FileHandle file) { Machine::current().files().close(file); }

const char* errorText(int error) { return Machine::current().files().errorText(error); }

bool writeStandard(Stream stream, const char* bytes, uint16_t size) {
    Machine& machine = Machine::current();
    // Noted before the write, whatever the write then returns.
    machine.noteActivity();
    return machine.handles().write(stream, bytes, size);
}

bool outputIsDevice() { return Machine::current().handles().outputIsDevice(); }

TextEncoding standardEncoding() { return Machine::current().handles().encoding(); }

}  // namespace pc
