// The memory functions GCC calls even in freestanding code, by string
// instructions. In a .COM program ES equals DS, which they need.
#include <stddef.h>

extern "C" {

void* memcpy(void* destination, const void* source, size_t size) {
    void* d = destination;
    asm volatile("rep movsb" : "+D"(d), "+S"(source), "+c"(size) : : "memory");
    return destination;
}

void* memset(void* destination, int value, size_t size) {
    void* d = destination;
    asm volatile("rep stosb" : "+D"(d), "+c"(size) : "a"(value) : "memory");
    return destination;
}

void* memmove(void* destination, const void* source, size_t size) {
    if (destination <= source || size == 0) return memcpy(destination, source, size);
    // Overlapping from below: copy from the last byte down.
    void* d = static_cast<char*>(destination) + size - 1;
    const void* s = static_cast<const char*>(source) + size - 1;
    asm volatile("std\n\trep movsb\n\tcld" : "+D"(d), "+S"(s), "+c"(size) : : "memory");
    return destination;
}

int memcmp(const void* a, const void* b, size_t size) {
    const unsigned char* x = static_cast<const unsigned char*>(a);
    const unsigned char* y = static_cast<const unsigned char*>(b);
    for (size_t i = 0; i < size; ++i) {
        if (x[i] != y[i]) return x[i] < y[i] ? -1 : 1;
    }
    return 0;
}

}  // extern "C"
