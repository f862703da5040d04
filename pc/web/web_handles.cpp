/*
 * Passes the program's output to the page as stream 1 or 2 and reports every write as done.
 */
#include "pc/web/web_handles.h"

#include "pc/web/page_calls.h"

namespace pc::web {

bool WebHandles::write(Stream stream, const char* bytes, uint16_t size) {
    writeOutput(stream == Stream::Output ? 1 : 2, bytes, size);
    return true;
}

}  // namespace pc::web
