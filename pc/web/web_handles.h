// The standard handles in the browser: both go to the page's output panel,
// which shows what arrives at once, as a console does, and reads UTF-8.
#ifndef PC_WEB_WEB_HANDLES_H
#define PC_WEB_WEB_HANDLES_H

#include "pc/virtual/files.h"

namespace pc::web {

class WebHandles : public virt::StandardHandles {
public:
    bool write(Stream stream, const char* bytes, uint16_t size) override;
    bool outputIsDevice() override { return true; }
    TextEncoding encoding() override { return TextEncoding::Utf8; }
};

}  // namespace pc::web

#endif
