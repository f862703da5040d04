#include "pc/virtual/host_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace pc::virt {

FileHandle HostFileSystem::open(const char* name, int* error) {
    int fd = ::open(name, O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        *error = errno;
        return kNoFile;
    }
    struct stat st;
    if (fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        *error = EISDIR;
        return kNoFile;
    }
    // Handles are 16 bits wide, as on DOS.
    if (fd > 0x7FFF) {
        ::close(fd);
        *error = EMFILE;
        return kNoFile;
    }
    return static_cast<FileHandle>(fd);
}

int32_t HostFileSystem::read(FileHandle file, uint8_t* buffer, uint16_t size, int* error) {
    for (;;) {
        ssize_t got = ::read(file, buffer, size);
        if (got >= 0) return static_cast<int32_t>(got);
        if (errno == EINTR) continue;
        *error = errno;
        return -1;
    }
}

void HostFileSystem::close(FileHandle file) { ::close(file); }

const char* HostFileSystem::errorText(int error) { return std::strerror(error); }

bool HostHandles::write(Stream stream, const char* bytes, uint16_t size) {
    int fd = stream == Stream::Output ? 1 : 2;
    while (size > 0) {
        ssize_t put = ::write(fd, bytes, size);
        if (put < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes += put;
        size = static_cast<uint16_t>(size - put);
    }
    return true;
}

bool HostHandles::outputIsDevice() { return isatty(1) != 0; }

}  // namespace pc::virt
