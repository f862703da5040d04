/*
 * Matches errno constants by name, since their numbers differ between C libraries, and returns
 * string literals, which the caller must not free.
 */
#include "pc/web/error_text.h"

#include <cerrno>

namespace pc::web {

const char* linuxErrorText(int error) {
    switch (error) {
    case ENOENT: return "No such file or directory";
    case EACCES: return "Permission denied";
    case EISDIR: return "Is a directory";
    case EIO: return "Input/output error";
    case ENOMEM: return "Cannot allocate memory";
    case ENAMETOOLONG: return "File name too long";
    case EMFILE: return "Too many open files";
    case EBADF: return "Bad file descriptor";
    default: return nullptr;
    }
}

}  // namespace pc::web
