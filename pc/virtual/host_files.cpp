#include "pc/virtual/host_files.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#ifdef _WIN32
#include <io.h>
#include <malloc.h>
#include <windows.h>

#include <string>
#else
#include <langinfo.h>
#include <unistd.h>
#endif

namespace pc::virt {

namespace {

#ifdef _WIN32
// The C runtime reads in binary: the DOS text rules are the program's own,
// above the seam, and a runtime in text mode would apply them twice.
constexpr int kReadOnly = O_RDONLY | O_BINARY | O_NOINHERIT;
using ByteCount = int;
#else
constexpr int kReadOnly = O_RDONLY | O_CLOEXEC;
using ByteCount = ssize_t;
#endif

#ifdef _WIN32
// A name is UTF-8 where it is valid UTF-8 (the programs' own mains make it
// so), otherwise the ANSI code page a narrow main gives.
std::wstring wideName(const char* name) {
    UINT page = CP_UTF8;
    int size = MultiByteToWideChar(page, MB_ERR_INVALID_CHARS, name, -1, nullptr, 0);
    if (size <= 0) {
        page = CP_ACP;
        size = MultiByteToWideChar(page, 0, name, -1, nullptr, 0);
    }
    if (size <= 0) return {};
    std::wstring wide(static_cast<size_t>(size), L'\0');
    MultiByteToWideChar(page, 0, name, -1, wide.data(), size);
    wide.pop_back();
    return wide;
}

// A console takes text as UTF-16: written as bytes, UTF-8 would show in its
// code page's glyphs. What is not valid UTF-8 goes as the bytes it is.
bool writeToConsole(int fd, const char* bytes, uint16_t size) {
    HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    DWORD mode;
    if (handle == INVALID_HANDLE_VALUE || !GetConsoleMode(handle, &mode)) return false;
    int length = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes, size, nullptr, 0);
    if (length <= 0) return false;
    std::wstring wide(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, bytes, size, wide.data(), length);
    DWORD written = 0;
    return WriteConsoleW(handle, wide.data(), static_cast<DWORD>(length), &written, nullptr) &&
           written == static_cast<DWORD>(length);
}
#endif

bool isDirectory(int fd) {
    struct stat st;
    return fstat(fd, &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

uint8_t* HostFileSystem::allocateReadAhead() {
#ifdef _WIN32
    return static_cast<uint8_t*>(_aligned_malloc(kReadAhead, 4096));
#else
    return static_cast<uint8_t*>(std::aligned_alloc(4096, kReadAhead));
#endif
}

void HostFileSystem::Free::operator()(uint8_t* p) const {
#ifdef _WIN32
    _aligned_free(p);
#else
    std::free(p);
#endif
}

FileHandle HostFileSystem::open(const char* name, int* error) {
#ifdef _WIN32
    std::wstring wide = wideName(name);
    int fd = _wopen(wide.c_str(), kReadOnly);
    // Windows will not open a directory as a file at all, and says only
    // that access is denied; DOS's answer is the plainer one.
    if (fd < 0 && errno == EACCES) {
        struct _stat64 st;
        bool directory = _wstat64(wide.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
        errno = directory ? EISDIR : EACCES;
    }
#else
    int fd = ::open(name, kReadOnly);
#endif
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

int32_t HostFileSystem::read(FileHandle file, uint8_t* buffer, uint16_t size, int* error) {
    ReadAhead& held = ahead[file];
    if (held.bytes == nullptr) {
        *error = ENOMEM;
        return -1;
    }
    if (held.next == held.held) {
        // What is there is handed on at once: a pipe or a terminal gives what
        // it has, so the wait is no longer than the program's own read.
        ByteCount got;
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
    // On Windows the runtime's text mode turns each line feed into CR LF,
    // as DOS ends lines.
    int fd = stream == Stream::Output ? 1 : 2;
#ifdef _WIN32
    if (writeToConsole(fd, bytes, size)) return true;
#endif
    while (size > 0) {
        ByteCount put = ::write(fd, bytes, size);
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
#ifdef _WIN32
    // A console's own code page is an OEM one, a glyph for every byte from
    // 80h, and its paths are written with backslashes, as on DOS. A front
    // end whose console takes UTF-8 says so through its handles' encoding().
    return TextEncoding::PcCodePage;
#else
    const char* codeset = nl_langinfo(CODESET);
    bool utf8 = codeset != nullptr &&
                (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
    return utf8 ? TextEncoding::Utf8 : TextEncoding::EightBit;
#endif
}

}  // namespace pc::virt
