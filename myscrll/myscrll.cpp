#include "myscrll/myscrll.h"

#include <new>

#include "console/console.h"

[[maybe_unused]] static const char kMyscrllId[] = "@(#)myscrll.cpp 1.00 04/04/91";

namespace {
constexpr int16_t kBlankAttribute = 0x07;
// The line buffer holds at most 79 characters and the terminating NUL.
constexpr int16_t kLineBufferSize = 80;
}  // namespace

ScrollWindow::ScrollWindow() {
    // `mouse` is already constructed: the driver has been reset first.
    x = 1;
    y = 5;
    width = 60;
    height = 15;
    screen = new (std::nothrow) Screen;
}

ScrollWindow::~ScrollWindow() {
    // The screen's cursor is shown again by now, so releasing it changes
    // nothing on the display.
    delete screen;
}

ScrollWindow::ShowResult ScrollWindow::showFile(const char* name) {
    if (!file.open(name)) return kOpenFailed;
    SavedRegion* saved = screen->saveRegion(0, 0, 80, 25);
    if (saved == nullptr || saved->cells == nullptr) {
        delete saved;
        file.close();
        return kNoMemory;
    }
    screen->hideCursor();
    int16_t atEnd;
    do {
        atEnd = showPage();
        waitForUser();
    } while (atEnd != 1);
    screen->restoreRegion(saved);
    delete saved;
    screen->showCursor();
    bool readFailed = file.failed();
    file.close();
    return readFailed ? kReadFailed : kShown;
}

int16_t ScrollWindow::showPage() {
    screen->fill(x, y, width, height, kBlankAttribute);
    char buffer[kLineBufferSize];
    // A window wider than the buffer shows what the buffer holds.
    int32_t shown = width < kLineBufferSize - 1 ? width : kLineBufferSize - 1;
    if (shown < 0) shown = 0;
    int32_t line = 0;
    int32_t n = 0;
    // Only the first `shown` characters of a line are ever stored.
    auto writeLine = [&] {
        buffer[n] = '\0';
        screen->writeText(x, static_cast<int16_t>(y + line), KEEP_ATTRIBUTE, buffer);
    };
    for (;;) {
        int16_t byte;
        if (n >= shown) {
            // The rest of a long line is read and dropped.
            byte = file.skipLine() ? '\n' : TextFile::kEnd;
        } else {
            byte = file.readByte();
        }
        if (byte == TextFile::kEnd) {
            if (n > 0) writeLine();
            return 1;
        }
        if (byte == '\n') {
            writeLine();
            n = 0;
            ++line;
            if (line >= height) return 0;
            continue;
        }
        buffer[n++] = static_cast<char>(byte);
    }
}

void ScrollWindow::waitForUser() {
    bool done = false;
    while (!done) {
        if (keyAvailable() != 0) {
            done = true;
            consumeKey();
        }
        // Asked in every pass, so a press counted while a key ends the wait
        // is taken up by the same pass.
        if (mouse.pressInfo(0) != 0) done = true;
    }
}
