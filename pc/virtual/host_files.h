// The DOS file layer of the emulated PC, and the standard handles. By
// default both are the host's; a test substitutes its own.
#ifndef PC_VIRTUAL_HOST_FILES_H
#define PC_VIRTUAL_HOST_FILES_H

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <unordered_map>

#include "pc/pc.h"

namespace pc::virt {

class FileSystem {
public:
    virtual ~FileSystem() = default;
    virtual FileHandle open(const char* name, int* error) = 0;
    virtual int32_t read(FileHandle file, uint8_t* buffer, uint16_t size, int* error) = 0;
    virtual void close(FileHandle file) = 0;
    virtual const char* errorText(int error) = 0;
};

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

class StandardHandles {
public:
    virtual ~StandardHandles() = default;
    virtual bool write(Stream stream, const char* bytes, uint16_t size) = 0;
    virtual bool outputIsDevice() = 0;
    // How whoever reads these handles takes bytes from 80h up.
    virtual TextEncoding encoding() { return localeEncoding(); }
};

// The process's own standard output and error.
class HostHandles : public StandardHandles {
public:
    bool write(Stream stream, const char* bytes, uint16_t size) override;
    bool outputIsDevice() override;
};

// Keeps what the program writes, for tests.
class CapturedHandles : public StandardHandles {
public:
    bool write(Stream stream, const char* bytes, uint16_t size) override {
        (stream == Stream::Output ? output : error).append(bytes, size);
        return !failWrites;
    }
    bool outputIsDevice() override { return device; }
    TextEncoding encoding() override { return textEncoding; }

    std::string output;
    std::string error;
    bool device = true;
    TextEncoding textEncoding = TextEncoding::Utf8;
    bool failWrites = false;
};

}  // namespace pc::virt

#endif
