// Arbitrary file bytes through the DOS text stream and ScrollWindow::showPage,
// in a window of arbitrary geometry, read in arbitrary pieces and perhaps
// failing part way. Every page must be the one the plain model draws, and
// nothing outside the text page may be read or written.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "fuzz/page_check.h"
#include "fuzz/pager_model.h"
#include "pc/virtual/captured_handles.h"
#include "pc/virtual/machine.h"
#include "tests/memory_file_system.h"
#include "tests/scroll_window_probe.h"

namespace {

using pc::virt::Machine;
using pc::virt::Memory;
using pc::virt::Video;
using screen_model::Page;
using screen_model::pageOf;
using screen_model::pagesDiffer;

[[noreturn]] void fail(const char* what, size_t pageNumber) {
    std::fprintf(stderr, "text page fuzzer: %s (page %zu)\n", what, pageNumber);
    std::abort();
}

// The memory as it was, to find any change outside the page. Kept from run
// to run, as fresh megabytes would cost more than the run.
class MemoryBefore {
public:
    explicit MemoryBefore(Machine& machine) : machine(machine) {
        static std::vector<uint8_t> kept(Memory::kSize);
        copy = kept.data();
        std::memcpy(copy, machine.memory().data(), Memory::kSize);
    }
    bool sameOutsidePage() const {
        const uint8_t* now = machine.memory().data();
        uint32_t page = machine.video().pageAddress();
        uint32_t after = page + Video::kPageBytes;
        return std::memcmp(now, copy, page) == 0 &&
               std::memcmp(now + after, copy + after, Memory::kSize - after) == 0;
    }

private:
    Machine& machine;
    uint8_t* copy;
};

// At every wait of showFile: keep the page, then press a key.
class KeyAtEveryWait : public pc::virt::InputSource {
public:
    void waitForInput(Machine& machine) override {
        if (machine.video().cursorHidden())
            pages.push_back(pageOf(machine));
        else
            cursorShownWhileWaiting = true;
        machine.keyboard().type(static_cast<uint8_t>('x'));
    }
    std::vector<Page> pages;
    bool cursorShownWhileWaiting = false;
};

int16_t coordinate(FuzzedDataProvider& in, int16_t low, int16_t high) {
    // Mostly near the page, sometimes anywhere in 16 bits.
    if (in.ConsumeIntegralInRange<uint8_t>(0, 7) == 0) return in.ConsumeIntegral<int16_t>();
    return in.ConsumeIntegralInRange<int16_t>(low, high);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    bool monochrome = in.ConsumeBool();
    bool wholeShowFile = in.ConsumeBool();
    int16_t x, y, width, height;
    if (wholeShowFile) {
        x = 1, y = 5, width = 60, height = 15;
    } else {
        x = coordinate(in, -3, 82);
        y = coordinate(in, -3, 27);
        width = coordinate(in, -2, 90);
        height = coordinate(in, -2, 30);
    }
    testing_pc::MemoryFileSystem files;
    size_t chunkCount = in.ConsumeIntegralInRange<size_t>(0, 4);
    for (size_t i = 0; i < chunkCount; ++i)
        files.chunks.push_back(in.ConsumeIntegralInRange<uint16_t>(1, 1100));
    if (in.ConsumeBool()) files.failAt = in.ConsumeIntegralInRange<uint32_t>(0, 5000);
    uint8_t paint = in.ConsumeIntegral<uint8_t>();
    files.contents = in.ConsumeRemainingBytesAsString();

    // A machine of each kind lives on from input to input: a new one's
    // megabyte would cost more than the run.
    static Machine colour({pc::virt::Adapter::Colour, true});
    static Machine mono({pc::virt::Adapter::Monochrome, true});
    Machine& machine = monochrome ? mono : colour;
    Machine::install(&machine);
    machine.setFiles(&files);
    pc::virt::CapturedHandles handles;
    machine.setHandles(&handles);
    KeyAtEveryWait frontEnd;
    machine.setFrontEnd(&frontEnd);
    for (int row = 0; row < 25; ++row)
        for (int col = 0; col < 80; ++col)
            machine.video().setCell(col, row,
                                    static_cast<uint16_t>((row * 80 + col) * 0x0101 + paint));

    {
        ScrollWindow window;
        if (!window.hasScreen()) fail("no screen", 0);
        ScrollWindowProbe::setGeometry(window, x, y, width, height);
        Page before = pageOf(machine);
        MemoryBefore memoryBefore(machine);

        // The text the stream can have seen: all of it, or what came before
        // the read that failed.
        std::vector<Page> shown;
        bool failed;
        if (wholeShowFile) {
            ScrollWindow::ShowResult result = window.showFile(files.name.c_str());
            shown = frontEnd.pages;
            failed = result == ScrollWindow::kReadFailed;
            if (result != ScrollWindow::kShown && !failed) fail("showFile failed", 0);
            if (frontEnd.cursorShownWhileWaiting) fail("the cursor showed during a wait", 0);
            if (machine.video().cursorHidden()) fail("the cursor stays hidden", 0);
        } else {
            if (!ScrollWindowProbe::open(window, files.name.c_str())) fail("open failed", 0);
            for (;;) {
                int16_t atEnd = window.showPage();
                if (machine.accessesOutsidePages() != 0)
                    fail("access outside the page", shown.size());
                shown.push_back(pageOf(machine));
                if (atEnd == 1) break;
                if (atEnd != 0) fail("showPage returned neither 0 nor 1", shown.size());
                if (shown.size() > files.contents.size() + 2)
                    fail("the pages never end", shown.size());
            }
            failed = ScrollWindowProbe::readFailed(window);
            ScrollWindowProbe::close(window);
        }
        if (failed != files.failureHappened)
            fail("the read failure was not reported", shown.size());
        if (files.isOpen) fail("the file was left open", shown.size());
        if (machine.accessesOutsidePages() != 0) fail("access outside the page", shown.size());
        if (!memoryBefore.sameOutsidePage()) fail("memory outside the page changed", shown.size());

        std::string seen =
            files.contents.substr(0, files.failureHappened ? files.delivered : std::string::npos);
        pager_model::Window model(x, y, width, height, pager_model::textOf(seen));
        Page want = before;
        for (size_t i = 0;; ++i) {
            bool atEnd = model.showPage(want);
            if (i >= shown.size()) fail("the pager showed fewer pages than the model", i);
            if (pagesDiffer(want, shown[i], "showPage")) fail("the page differs from the model", i);
            if (atEnd) {
                if (i + 1 != shown.size()) fail("the pager showed more pages than the model", i);
                break;
            }
        }
        if (wholeShowFile) {
            // Rows 0-23 come back; row 24 lies outside the area clip.
            Page after = pageOf(machine);
            std::memcpy(want.bytes.data(), before.bytes.data(), 24 * 160);
            if (pagesDiffer(want, after, "after the last page")) {
                fail("the page differs from the model", shown.size());
            }
        }
    }
    Machine::install(nullptr);
    return 0;
}
