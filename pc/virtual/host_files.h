// The POSIX host's files and standard handles, as the terminal front end
// and the tests on Linux give them to the emulated PC.
#ifndef PC_VIRTUAL_HOST_FILES_H
#define PC_VIRTUAL_HOST_FILES_H

#include "pc/virtual/descriptor_files.h"
#include "pc/virtual/files.h"

namespace pc::virt {

// Host files, read-only, by their names as given.
class HostFileSystem : public DescriptorFileSystem {
protected:
    int openDescriptor(const char* name) override;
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
