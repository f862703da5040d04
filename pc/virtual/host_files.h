// The POSIX host's files and standard handles, as the terminal front end
// and the tests on Linux give them to the emulated PC.
#ifndef PC_VIRTUAL_HOST_FILES_H
#define PC_VIRTUAL_HOST_FILES_H

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "pc/virtual/files.h"

namespace pc::virt {

// Host files, read-only. A directory is refused at open, as DOS would.
// The host is read ahead in large pieces: the program asks for a few hundred
// bytes at a time, as fits a DOS program's memory, and a system call for each
// would make a long file slow.
class HostFileSystem : public FileSystem {
public:
    static constexpr size_t kReadAhead = 256 * 1024;

    FileHandle open(const char* name, int* error) override;
    int32_t read(FileHandle file, uint8_t* buffer, uint16_t size, int* error) override;
    void close(FileHandle file) override;
    const char* errorText(int error) override;

private:
    // Page-aligned: the host's copy into a buffer that is not runs several
    // times slower on some processors.
    static uint8_t* allocateReadAhead();
    struct Free {
        void operator()(uint8_t* p) const;
    };
    struct ReadAhead {
        std::unique_ptr<uint8_t[], Free> bytes{allocateReadAhead()};
        size_t next = 0;
        size_t held = 0;
    };
    std::unordered_map<FileHandle, ReadAhead> ahead;
};

// What the locale (LC_CTYPE) says the terminal and the files of this
// process hold: UTF-8, or one byte a character.
TextEncoding localeEncoding();

// The process's own standard output and error.
class HostHandles : public StandardHandles {
public:
    bool write(Stream stream, const char* bytes, uint16_t size) override;
    bool outputIsDevice() override;
    TextEncoding encoding() override { return localeEncoding(); }
};

}  // namespace pc::virt

#endif
