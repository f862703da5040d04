// What the emulated PC's DOS services reach the outside through: the files
// a program opens and its standard handles. Each home brings its own
// (pc/virtual/host_files.h on POSIX, pc/windows/, pc/web/); tests bring
// doubles (pc/virtual/captured_handles.h).
#ifndef PC_VIRTUAL_FILES_H
#define PC_VIRTUAL_FILES_H

#include <cstdint>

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

class StandardHandles {
public:
    virtual ~StandardHandles() = default;
    virtual bool write(Stream stream, const char* bytes, uint16_t size) = 0;
    virtual bool outputIsDevice() = 0;
    // How whoever reads these handles takes bytes from 80h up.
    virtual TextEncoding encoding() = 0;
};

}  // namespace pc::virt

#endif
