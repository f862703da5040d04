// Standard output and error for a program on the terminal. What goes to the
// terminal while the page is on display would land on the alternate screen
// and vanish with it, so it is held until the terminal is given back.
#ifndef PC_TERMINAL_TERMINAL_HANDLES_H
#define PC_TERMINAL_TERMINAL_HANDLES_H

#include <string>
#include <utility>
#include <vector>

#include "pc/virtual/host_files.h"

namespace pc::term {

class TerminalHandles : public virt::StandardHandles {
public:
    bool write(Stream stream, const char* bytes, uint16_t size) override;
    bool outputIsDevice() override { return host.outputIsDevice(); }
    TextEncoding encoding() override { return host.encoding(); }

    void holdTerminalOutput(bool on) { holding = on; }
    // Writes what was held, in the order it came.
    void release();

private:
    virt::HostHandles host;
    bool holding = false;
    std::vector<std::pair<Stream, std::string>> held;
};

}  // namespace pc::term

#endif
