// operator new and delete on DOS, from the space between the program's end
// and its stack. Blocks carry a 16-bit size whose low bit marks them in use;
// free neighbours are joined when an allocation walks past them, and a free
// block at the top gives its space back to the unused rest.
#include <stddef.h>

#include <new>

#include "pc/dos/dos.h"
#include "pc/dos/put_back.h"

namespace std {
const nothrow_t nothrow{};
}

namespace pc::dos {

namespace {

constexpr uint16_t kInUse = 1;
constexpr size_t kLargest = 0xF000;

uint8_t* heapStart;
uint8_t* heapTop;  // the first byte never handed out
uint8_t* heapLimit;

uint16_t& header(uint8_t* block) { return *reinterpret_cast<uint16_t*>(block); }
uint16_t blockSize(uint8_t* block) { return static_cast<uint16_t>(header(block) & ~kInUse); }
bool inUse(uint8_t* block) { return (header(block) & kInUse) != 0; }

void* allocate(size_t size) {
    if (size > kLargest) return nullptr;
    uint16_t need = static_cast<uint16_t>((size + 2 + 1) & ~size_t{1});
    // Even an empty request gets a byte pair of its own.
    if (need < 4) need = 4;
    for (uint8_t* block = heapStart; block < heapTop; block += blockSize(block)) {
        if (inUse(block)) continue;
        uint8_t* next = block + blockSize(block);
        while (next < heapTop && !inUse(next)) {
            header(block) = static_cast<uint16_t>(header(block) + blockSize(next));
            next = block + blockSize(block);
        }
        if (next == heapTop) {
            heapTop = block;
            break;
        }
        uint16_t have = blockSize(block);
        if (have < need) continue;
        if (have - need >= 4) {
            header(block + need) = static_cast<uint16_t>(have - need);
            have = need;
        }
        header(block) = static_cast<uint16_t>(have | kInUse);
        return block + 2;
    }
    if (static_cast<size_t>(heapLimit - heapTop) < need) return nullptr;
    uint8_t* block = heapTop;
    heapTop += need;
    header(block) = static_cast<uint16_t>(need | kInUse);
    return block + 2;
}

void release(void* p) {
    if (p == nullptr) return;
    uint8_t* block = static_cast<uint8_t*>(p) - 2;
    header(block) = blockSize(block);
    if (block + blockSize(block) == heapTop) heapTop = block;
}

// Without exceptions a failed plain new cannot be reported to its caller:
// the program ends, with the screen put back as on Ctrl-C.
void* allocateOrDie(size_t size) {
    void* p = allocate(size);
    if (p == nullptr) {
        putBack();
        sayNotEnoughMemory();
        endProgram(1);
    }
    return p;
}

}  // namespace

void initHeap(uintptr_t start, uintptr_t limit) {
    heapStart = heapTop = reinterpret_cast<uint8_t*>((start + 1) & ~uintptr_t{1});
    heapLimit = reinterpret_cast<uint8_t*>(limit);
    if (heapLimit < heapStart) heapLimit = heapStart;
}

}  // namespace pc::dos

void* operator new(size_t size) { return pc::dos::allocateOrDie(size); }
void* operator new[](size_t size) { return pc::dos::allocateOrDie(size); }
void* operator new(size_t size, const std::nothrow_t&) noexcept { return pc::dos::allocate(size); }
void* operator new[](size_t size, const std::nothrow_t&) noexcept {
    return pc::dos::allocate(size);
}
void operator delete(void* p) noexcept { pc::dos::release(p); }
void operator delete[](void* p) noexcept { pc::dos::release(p); }
void operator delete(void* p, size_t) noexcept { pc::dos::release(p); }
void operator delete[](void* p, size_t) noexcept { pc::dos::release(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { pc::dos::release(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { pc::dos::release(p); }
