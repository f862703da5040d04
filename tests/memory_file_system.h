// A file layer for the emulated PC held in memory: one file whose reads come
// in the sizes a test chooses and can fail at a chosen place, so short reads
// and read errors can be had at will.
#ifndef TESTS_MEMORY_FILE_SYSTEM_H
#define TESTS_MEMORY_FILE_SYSTEM_H

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "pc/virtual/files.h"

namespace testing_pc {

class MemoryFileSystem : public pc::virt::FileSystem {
public:
    static constexpr pc::FileHandle kHandle = 5;
    static constexpr uint64_t kNeverFail = ~uint64_t{0};

    std::string name = "FILE.TXT";
    std::string contents;
    // The most bytes each read gives, used in turn and over again; empty
    // gives what is asked for.
    std::vector<uint16_t> chunks;
    // The first read that starts at or past this offset fails with `failError`.
    uint64_t failAt = kNeverFail;
    int failError = EIO;

    // What the program did.
    uint64_t delivered = 0;  // bytes handed out before the end or a failure
    bool failureHappened = false;
    int opens = 0;
    int closes = 0;
    uint64_t reads = 0;
    bool isOpen = false;

    pc::FileHandle open(const char* path, int* error) override {
        if (name != path) {
            *error = ENOENT;
            return pc::kNoFile;
        }
        ++opens;
        isOpen = true;
        delivered = 0;
        nextChunk = 0;
        return kHandle;
    }

    int32_t read(pc::FileHandle file, uint8_t* buffer, uint16_t size, int* error) override {
        ++reads;
        if (file != kHandle || !isOpen) {
            *error = EBADF;
            return -1;
        }
        if (delivered >= failAt) {
            failureHappened = true;
            *error = failError;
            return -1;
        }
        uint64_t left = contents.size() - delivered;
        uint64_t n = size;
        if (!chunks.empty()) {
            uint16_t most = chunks[nextChunk];
            nextChunk = (nextChunk + 1) % chunks.size();
            if (most < n) n = most;
        }
        if (left < n) n = left;
        std::memcpy(buffer, contents.data() + delivered, n);
        delivered += n;
        return static_cast<int32_t>(n);
    }

    void close(pc::FileHandle) override {
        ++closes;
        isOpen = false;
    }

    const char* errorText(int error) override { return std::strerror(error); }

private:
    size_t nextChunk = 0;
};

}  // namespace testing_pc

#endif
