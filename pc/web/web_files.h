// DOS files in the browser: the file the user picked or dropped, or one of
// the page's own site, read through the page's script a piece at a time as
// the program asks, so a file of any size costs the tab the same memory.
#ifndef PC_WEB_WEB_FILES_H
#define PC_WEB_WEB_FILES_H

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include "pc/virtual/files.h"

namespace pc::web {

class WebFileSystem : public virt::FileSystem {
public:
    // Each call out to the page waits for the browser's event loop, so the
    // program's reads of a few hundred bytes are met from a larger piece.
    static constexpr size_t kPiece = 64 * 1024;

    FileHandle open(const char* name, int* error) override;
    int32_t read(FileHandle file, uint8_t* buffer, uint16_t size, int* error) override;
    void close(FileHandle file) override;
    // The same reasons as on Linux: strerror's.
    const char* errorText(int error) override;

private:
    struct OpenFile {
        double offset = 0;
        std::vector<uint8_t> piece;
        size_t next = 0;
    };
    std::map<FileHandle, OpenFile> files;
};

}  // namespace pc::web

#endif
