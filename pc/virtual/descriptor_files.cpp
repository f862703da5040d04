/*
 * Serves DOS reads from a buffer kept for each handle and filled from the host in pieces of up to
 * 256 KiB; the handle is the host's descriptor number itself. A buffer appears at a handle's first
 * read and goes at its close. Failures travel as errno values through the error pointer, and
 * errorText words them. writeDescriptor shares none of this state.
 */
#include "pc/virtual/descriptor_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <new>

namespace pc::virt {

namespace {

constexpr std::align_val_t kPageAlignment{4096};

bool isDirectory(int fd) {
    struct stat st;
    return fstat(fd, &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

DescriptorFileSystem::ReadAhead::ReadAhead()
    : bytes(static_cast<uint8_t*>(::operator new(kReadAhead, kPageAlignment, std::nothrow))) {}

// The delete must name the same alignment as the new that made the block.
void DescriptorFileSystem::Free::operator()(uint8_t* p) const {
    ::operator delete(p, kPageAlignment);
}

FileHandle DescriptorFileSystem::open(const char* name, int* error) {
    int fd = openDescriptor(name);
    if (fd < 0) {
        *error = errno;
        return kNoFile;
    }
    if (isDirectory(fd)) {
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

int32_t DescriptorFileSystem::read(FileHandle file, uint8_t* buffer, uint16_t size, int* error) {
    ReadAhead& held = ahead[file];
    if (held.bytes == nullptr) {
        *error = ENOMEM;
        return -1;
    }
    // Also true before the first read, when both are 0. At end of file the host gives 0, both stay
    // 0 and the read returns 0.
    if (held.next == held.held) {
        // What is there is handed on at once: a pipe or a terminal gives what
        // it has, so the wait is no longer than the program's own read.
        decltype(::read(file, nullptr, 0)) got;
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
    // May give less than asked: with 262144 held and 262000 used, a read of 512 returns 144, and
    // the next one refills.
    size_t n = held.held - held.next < size ? held.held - held.next : size;
    std::memcpy(buffer, held.bytes.get() + held.next, n);
    held.next += n;
    return static_cast<int32_t>(n);
}

void DescriptorFileSystem::close(FileHandle file) {
    // Without this, a later file given the same descriptor number would be served bytes left over
    // from this one.
    ahead.erase(file);
    ::close(file);
}

const char* DescriptorFileSystem::errorText(int error) { return std::strerror(error); }

bool writeDescriptor(int fd, const char* bytes, uint16_t size) {
    while (size > 0) {
        auto put = ::write(fd, bytes, size);
        if (put < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // The host may take only part, so the loop goes on with the rest.
        bytes += put;
        size = static_cast<uint16_t>(size - put);
    }
    return true;
}

}  // namespace pc::virt
