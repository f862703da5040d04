#include "pc/terminal/redirected_keyboard.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

namespace pc::term {

RedirectedKeyboard::~RedirectedKeyboard() {
    if (own >= 0) ::close(own);
}

void RedirectedKeyboard::open(int fd) {
    source = fd;
    struct stat info {};
    if (fstat(fd, &info) != 0) return;
    // A file's bytes are there or it has ended: its reads never wait, and
    // the offset must stay the shared one, for whoever reads the rest.
    if (S_ISREG(info.st_mode) || S_ISBLK(info.st_mode)) return;
    if (S_ISSOCK(info.st_mode)) {
        socket = true;  // a socket cannot be opened again, but it can be asked not to wait
        return;
    }
    std::string path = "/proc/self/fd/" + std::to_string(fd);
    own = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
}

RedirectedKeyboard::Got RedirectedKeyboard::read(uint8_t* byte) {
    ssize_t got;
    if (own >= 0) {
        got = ::read(own, byte, 1);
    } else if (socket) {
        got = recv(source, byte, 1, MSG_DONTWAIT);
    } else {
        // A file; or a pipe with no /proc to open it again, where a read
        // after the wait's "ready" can wait only when another reader of the
        // same pipe takes the byte first.
        got = ::read(source, byte, 1);
    }
    if (got == 1) return Got::Byte;
    if (got < 0 && (errno == EAGAIN || errno == EINTR)) return Got::Nothing;
    return Got::End;
}

}  // namespace pc::term
