// What both fuzzers ask of the emulated PC's page: a copy of it, and the
// first cell where it differs from the model's.
#ifndef FUZZ_PAGE_CHECK_H
#define FUZZ_PAGE_CHECK_H

#include <cstdio>
#include <cstring>

#include "fuzz/screen_model.h"
#include "pc/virtual/machine.h"

namespace screen_model {

inline Page pageOf(pc::virt::Machine& machine) {
    Page page;
    std::memcpy(page.bytes.data(), machine.memory().data() + machine.video().pageAddress(),
                page.bytes.size());
    return page;
}

// Prints the first byte where `got` differs from `want`, after `context`;
// false when they are the same.
inline bool pagesDiffer(const Page& want, const Page& got, const char* context) {
    for (size_t i = 0; i < want.bytes.size(); ++i) {
        if (want.bytes[i] != got.bytes[i]) {
            std::fprintf(stderr, "%s: cell %zu (col %zu, row %zu) %s: want %02X, got %02X\n",
                         context, i / 2, i / 2 % 80, i / 2 / 80, i % 2 ? "attribute" : "character",
                         want.bytes[i], got.bytes[i]);
            return true;
        }
    }
    return false;
}

}  // namespace screen_model

#endif
