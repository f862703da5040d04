#include "pc/virtual/host_files.h"

#include <fcntl.h>
#include <langinfo.h>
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
    ReadAhead& held = ahead[file];
    if (held.bytes == nullptr) {
        *error = ENOMEM;
        return -1;
    }
    if (held.next == held.held) {
        // What is there is handed on at once: a pipe or a terminal gives what
        // it has, so the wait is no longer than the program's own read.
        ssize_t got;
        do {
            got = ::read(file, held.bytes.get(), kReadAhead);
        } while (got < 0 && errno == EINTR);
        if (got < 0) {
            *error = errno;
            return -1;
        }
        held.next = 0;
        held.held = static_cast<size_t>(got);
    }
    size_t n = held.held - held.next < size ? held.held - held.next : size;
    std::memcpy(buffer, held.bytes.get() + held.next, n);
    held.next += n;
    return static_cast<int32_t>(n);
}

void HostFileSystem::close(FileHandle file) {
    ahead.erase(file);
    ::close(file);
}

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

TextEncoding localeEncoding() {
    const char* codeset = nl_langinfo(CODESET);
    bool utf8 = codeset != nullptr &&
                (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
    return utf8 ? TextEncoding::Utf8 : TextEncoding::EightBit;
}

}  // namespace pc::virt
