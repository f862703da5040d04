#include "pc/windows/console_files.h"

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <cerrno>
#include <string>

namespace pc::win {

namespace {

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

}  // namespace

int ConsoleFileSystem::openDescriptor(const char* name) {
    std::wstring wide = wideName(name);
    int fd = _wopen(wide.c_str(), O_RDONLY | O_BINARY | O_NOINHERIT);
    // Windows will not open a directory as a file at all, and says only
    // that access is denied; DOS's answer is the plainer one.
    if (fd < 0 && errno == EACCES) {
        struct _stat64 st;
        bool directory = _wstat64(wide.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
        errno = directory ? EISDIR : EACCES;
    }
    return fd;
}

bool ConsoleHandles::write(Stream stream, const char* bytes, uint16_t size) {
    // Elsewhere than a console the runtime's text mode turns each line feed
    // into CR LF, as DOS ends lines.
    int fd = stream == Stream::Output ? 1 : 2;
    return writeToConsole(fd, bytes, size) || virt::writeDescriptor(fd, bytes, size);
}

bool ConsoleHandles::outputIsDevice() { return isatty(1) != 0; }

}  // namespace pc::win
