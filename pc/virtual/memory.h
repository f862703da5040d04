// The PC's real-mode address space: one megabyte and the 64 KiB that a
// segment near its top reaches beyond it.
#ifndef PC_VIRTUAL_MEMORY_H
#define PC_VIRTUAL_MEMORY_H

#include <cstdint>
#include <vector>

#include "pc/pc.h"

namespace pc::virt {

class Memory {
public:
    static constexpr uint32_t kSize = 0x110000;

    Memory() : bytes(kSize, 0) {}

    static uint32_t linear(FarPointer at) {
        return (static_cast<uint32_t>(at.segment) << 4) + at.offset;
    }
    uint8_t byte(uint32_t address) const { return bytes[address]; }
    void setByte(uint32_t address, uint8_t value) { bytes[address] = value; }
    uint16_t word(uint32_t address) const {
        return static_cast<uint16_t>(bytes[address] | bytes[address + 1] << 8);
    }
    void setWord(uint32_t address, uint16_t value) {
        bytes[address] = static_cast<uint8_t>(value);
        bytes[address + 1] = static_cast<uint8_t>(value >> 8);
    }
    const uint8_t* data() const { return bytes.data(); }
    uint8_t* data() { return bytes.data(); }

private:
    std::vector<uint8_t> bytes;
};

}  // namespace pc::virt

#endif
