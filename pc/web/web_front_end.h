// The emulated PC in a web page: when the program is about to wait, the
// page's changed cells and the cursor go to the page's script, and the wait
// is an await of the page's next key or pointer event, so the browser runs
// on while the program "blocks" and nothing polls.
#ifndef PC_WEB_WEB_FRONT_END_H
#define PC_WEB_WEB_FRONT_END_H

#include <cstdint>
#include <vector>

#include "pc/shared/text_page.h"
#include "pc/virtual/machine.h"
#include "pc/virtual/presented_page.h"
#include "pc/web/web_files.h"
#include "pc/web/web_handles.h"
#include "pc/web/web_pointer.h"

namespace pc::web {

struct PageEvent;

class WebFrontEnd : public virt::FrontEnd {
public:
    WebFrontEnd();

    virt::StandardHandles& handles() override { return standard; }
    virt::FileSystem& files() override { return fileSystem; }

    void waitForInput(virt::Machine& machine) override;
    // The runs of cells that changed, and the cursor, to the page's script.
    void present(virt::Machine& machine) override;
    // The last page shown.
    void finish(virt::Machine& machine) override;

private:
    void presentVideo(const virt::Video& video);
    void deliverKey(virt::Machine& machine, const PageEvent& event);
    void deliverPointer(virt::Machine& machine, const PageEvent& event);

    WebHandles standard;
    WebFileSystem fileSystem;
    PointerTracker pointer;
    std::vector<MouseChange> changes;
    std::vector<uint16_t> runs;
    virt::PresentedPage shown;
};

}  // namespace pc::web

#endif
