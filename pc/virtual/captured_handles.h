// Standard handles for tests: they keep what the program writes, and say
// what a test wants of the device behind them.
#ifndef PC_VIRTUAL_CAPTURED_HANDLES_H
#define PC_VIRTUAL_CAPTURED_HANDLES_H

#include <string>

#include "pc/virtual/files.h"

namespace pc::virt {

class CapturedHandles : public StandardHandles {
public:
    bool write(Stream stream, const char* bytes, uint16_t size) override {
        (stream == Stream::Output ? output : error).append(bytes, size);
        return !failWrites;
    }
    bool outputIsDevice() override { return device; }
    TextEncoding encoding() override { return textEncoding; }

    std::string output;
    std::string error;
    bool device = true;
    TextEncoding textEncoding = TextEncoding::Utf8;
    bool failWrites = false;
};

}  // namespace pc::virt

#endif
