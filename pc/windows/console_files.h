// The Windows host's files and standard handles for a program on the
// console: names in UTF-16 as the system keeps them, and text to a console
// in UTF-16 as it takes it.
#ifndef PC_WINDOWS_CONSOLE_FILES_H
#define PC_WINDOWS_CONSOLE_FILES_H

#include "pc/virtual/descriptor_files.h"
#include "pc/virtual/files.h"

namespace pc::win {

// Host files, read-only, in binary: the DOS text rules are the program's
// own, above the seam, and a runtime in text mode would apply them twice.
// A name is UTF-8 where it is valid UTF-8 (the programs' own mains make it
// so), otherwise the ANSI code page a narrow main gives.
class ConsoleFileSystem : public virt::DescriptorFileSystem {
protected:
    int openDescriptor(const char* name) override;
};

// The process's own standard output and error.
class ConsoleHandles : public virt::StandardHandles {
public:
    bool write(Stream stream, const char* bytes, uint16_t size) override;
    bool outputIsDevice() override;
    // A console's own code page is an OEM one, a glyph for every byte from
    // 80h, and its paths are written with backslashes, as on DOS.
    TextEncoding encoding() override { return TextEncoding::PcCodePage; }
};

}  // namespace pc::win

#endif
