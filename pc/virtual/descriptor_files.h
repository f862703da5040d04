// Read-only DOS files over the C runtime's file descriptors, as POSIX and
// the Windows C runtime both give them; each host says how a name is
// opened (HostFileSystem, pc/windows/ConsoleFileSystem).
#ifndef PC_VIRTUAL_DESCRIPTOR_FILES_H
#define PC_VIRTUAL_DESCRIPTOR_FILES_H

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "pc/virtual/files.h"

namespace pc::virt {

// A directory is refused at open, as DOS would. The host is read ahead in
// large pieces: the program asks for a few hundred bytes at a time, as fits
// a DOS program's memory, and a system call for each would make a long file
// slow.
class DescriptorFileSystem : public FileSystem {
public:
    static constexpr size_t kReadAhead = 256 * 1024;

    FileHandle open(const char* name, int* error) override;
    int32_t read(FileHandle file, uint8_t* buffer, uint16_t size, int* error) override;
    void close(FileHandle file) override;
    const char* errorText(int error) override;

protected:
    // The descriptor of `name` opened for reading, or -1 with errno set.
    virtual int openDescriptor(const char* name) = 0;

private:
    // Page-aligned: the host's copy into a buffer that is not runs several
    // times slower on some processors.
    struct Free {
        void operator()(uint8_t* p) const;
    };
    struct ReadAhead {
        ReadAhead();
        std::unique_ptr<uint8_t[], Free> bytes;
        size_t next = 0;
        size_t held = 0;
    };
    std::unordered_map<FileHandle, ReadAhead> ahead;
};

// Writes all of `bytes` to descriptor `fd`, going on after an interrupted
// write; false when the write fails.
bool writeDescriptor(int fd, const char* bytes, uint16_t size);

}  // namespace pc::virt

#endif
