// The PC's real-mode address space: one megabyte and the 64 KiB that a
// segment near its top reaches beyond it.
#ifndef PC_VIRTUAL_MEMORY_H
#define PC_VIRTUAL_MEMORY_H

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>

#include "pc/pc.h"

namespace pc::virt {

class Memory {
public:
    static constexpr uint32_t kSize = 0x110000;

    // Zeroed by the host as each page is first touched: the program uses a
    // few kilobytes of the megabyte, and clearing all of it at start costs
    // more than the rest of the start together.
    Memory() : bytes(static_cast<uint8_t*>(std::calloc(kSize, 1))) {
        if (bytes == nullptr) throw std::bad_alloc();
    }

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
    const uint8_t* data() const { return bytes.get(); }
    uint8_t* data() { return bytes.get(); }

private:
    struct Free {
        void operator()(uint8_t* p) const { std::free(p); }
    };
    std::unique_ptr<uint8_t[], Free> bytes;
};

}  // namespace pc::virt

#endif
