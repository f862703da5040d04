/*
 * Keeps one piece of each open file and a position in it. Reads are copied from the piece, and the
 * page is called only when it is used up. `open` makes the entry that `read` needs and `close`
 * drops it.
 */
#include "pc/web/web_files.h"

#include <cerrno>
#include <cstring>

#include "pc/web/error_text.h"
#include "pc/web/page_calls.h"

namespace pc::web {

FileHandle WebFileSystem::open(const char* name, int* error) {
    int handle = openFile(name);
    if (handle < 0) {
        *error = -handle;
        return kNoFile;
    }
    // Handles are 16 bits wide, as on DOS.
    if (handle > 0x7FFF) {
        closeFile(handle);
        *error = EMFILE;
        return kNoFile;
    }
    files[static_cast<FileHandle>(handle)] = OpenFile{};
    return static_cast<FileHandle>(handle);
}

int32_t WebFileSystem::read(FileHandle file, uint8_t* buffer, uint16_t size, int* error) {
    auto found = files.find(file);
    if (found == files.end()) {
        *error = EBADF;
        return -1;
    }
    OpenFile& open = found->second;
    // Also true just after opening, when both are 0, so the first read fetches the first piece.
    if (open.next == open.piece.size()) {
        open.piece.resize(kPiece);
        int got = readFile(file, open.offset, open.piece.data(), static_cast<int>(kPiece));
        if (got < 0) {
            // Emptied so that the next read asks for the same offset again and does not hand out
            // the unfilled buffer.
            open.piece.clear();
            open.next = 0;
            *error = -got;
            return -1;
        }
        open.piece.resize(static_cast<size_t>(got));
        open.offset += got;
        open.next = 0;
    }
    // A read stops at the end of the piece: with 536 bytes left, a request for 1000 gets 536. At
    // the end of the file it returns 0.
    size_t n = open.piece.size() - open.next < size ? open.piece.size() - open.next : size;
    std::memcpy(buffer, open.piece.data() + open.next, n);
    open.next += n;
    return static_cast<int32_t>(n);
}

void WebFileSystem::close(FileHandle file) {
    // A handle that is not open, or is closed twice, never reaches the page.
    if (files.erase(file) > 0) closeFile(file);
}

const char* WebFileSystem::errorText(int error) {
    const char* text = linuxErrorText(error);
    return text != nullptr ? text : std::strerror(error);
}

}  // namespace pc::web
