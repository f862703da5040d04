/*
 * Queues writes bound for a terminal while holding is on, passing redirected streams straight to
 * the host, until release replays the queue.
 */
#include "pc/terminal/terminal_handles.h"

#include <unistd.h>

namespace pc::term {

bool TerminalHandles::write(Stream stream, const char* bytes, uint16_t size) {
    int fd = stream == Stream::Output ? 1 : 2;
    if (holding && isatty(fd)) {
        held.emplace_back(stream, std::string(bytes, size));
        return true;
    }
    return host.write(stream, bytes, size);
}

void TerminalHandles::release() {
    holding = false;
    for (const auto& piece : held) {
        // The cast loses nothing: write took each size as uint16_t.
        host.write(piece.first, piece.second.data(), static_cast<uint16_t>(piece.second.size()));
    }
    held.clear();
}

}  // namespace pc::term
