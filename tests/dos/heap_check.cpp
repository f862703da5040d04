#include "tests/dos/heap_check.h"

#include <stdint.h>

#include <new>

namespace dostest {

namespace {

constexpr int kMaxBlocks = 200;
uint8_t* blocks[kMaxBlocks];
uint16_t sizes[kMaxBlocks];

void stamp(int i) {
    for (uint16_t j = 0; j < sizes[i]; ++j) blocks[i][j] = static_cast<uint8_t>(i * 7 + j);
}

bool stampIntact(int i) {
    for (uint16_t j = 0; j < sizes[i]; ++j) {
        if (blocks[i][j] != static_cast<uint8_t>(i * 7 + j)) return false;
    }
    return true;
}

// Takes blocks of `size` until the heap says no; their count.
int fillWith(uint16_t size) {
    int n = 0;
    while (n < kMaxBlocks) {
        uint8_t* p = new (std::nothrow) uint8_t[size];
        if (p == nullptr) break;
        blocks[n] = p;
        sizes[n] = size;
        stamp(n);
        ++n;
    }
    return n;
}

void releaseAll(int n) {
    for (int i = 0; i < n; ++i) delete[] blocks[i];
}

}  // namespace

int checkHeap() {
    // 1-2: blocks of 1000 bytes until none is left; each keeps its bytes,
    // so none overlaps another; and the heap is most of what is left of the
    // segment.
    int first = fillWith(1000);
    for (int i = 0; i < first; ++i) {
        if (!stampIntact(i)) return 1;
    }
    if (first < 30) return 2;
    // 3: a request larger than any heap is refused, not wrapped round.
    if (new (std::nothrow) uint8_t[0xF001] != nullptr) return 3;
    // 4: every other block freed, the holes serve blocks that fit in them.
    for (int i = 0; i < first; i += 2) delete[] blocks[i];
    int reused = 0;
    for (int i = 0; i < first; i += 2) {
        uint8_t* p = new (std::nothrow) uint8_t[900];
        if (p == nullptr) return 4;
        blocks[i] = p;
        sizes[i] = 900;
        stamp(i);
        ++reused;
    }
    for (int i = 0; i < first; ++i) {
        if (!stampIntact(i)) return 5;
    }
    // 6: with all of it freed, neighbours join: one block as large as the
    // whole first fill.
    releaseAll(first);
    uint8_t* whole = new (std::nothrow) uint8_t[static_cast<uint16_t>(first * 1000)];
    if (whole == nullptr) return 6;
    delete[] whole;
    // 7: and the same fill again fits as many blocks.
    int again = fillWith(1000);
    releaseAll(again);
    if (again != first) return 7;
    // 8: the single-object and sized forms, and zero bytes, work alike.
    struct Record {
        uint16_t a[5];
    };
    Record* r = new (std::nothrow) Record;
    Record* s = new Record;
    uint8_t* zero = new (std::nothrow) uint8_t[0];
    if (r == nullptr || s == nullptr || zero == nullptr || r == s) return 8;
    delete r;
    ::operator delete(s, sizeof(Record));
    delete[] zero;
    return reused > 0 ? 0 : 9;
}

}  // namespace dostest
