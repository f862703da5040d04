/*
 * Ties the DOS file and handle interfaces to POSIX: names open read-only, output goes to
 * descriptor 1 and other streams to 2.
 */
#include "pc/virtual/host_files.h"

#include <fcntl.h>
#include <langinfo.h>
#include <unistd.h>

#include <cstring>

namespace pc::virt {

int HostFileSystem::openDescriptor(const char* name) { return ::open(name, O_RDONLY | O_CLOEXEC); }

bool HostHandles::write(Stream stream, const char* bytes, uint16_t size) {
    return writeDescriptor(stream == Stream::Output ? 1 : 2, bytes, size);
}

bool HostHandles::outputIsDevice() { return isatty(1) != 0; }

TextEncoding localeEncoding() {
    // This answers for the locale chosen with setlocale, which is "C" until the process calls it.
    const char* codeset = nl_langinfo(CODESET);
    bool utf8 = codeset != nullptr &&
                (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
    return utf8 ? TextEncoding::Utf8 : TextEncoding::EightBit;
}

}  // namespace pc::virt
