// Arbitrary sequences of Screen operations with arbitrary coordinates, sizes,
// attributes, directions and texts, on either adapter and any video mode.
// Only page cells may change; every drawing operation must leave the page the
// plain model draws (scroll where its rectangle lies on the page); a region
// restored at once leaves the page as it was.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "fuzz/page_check.h"
#include "fuzz/screen_model.h"
#include "myscr/myscr.h"
#include "pc/virtual/machine.h"

namespace {

using pc::virt::Machine;
using pc::virt::Memory;
using pc::virt::Video;
using screen_model::Page;
using screen_model::pageOf;
using screen_model::pagesDiffer;

// The area runs from 400h up to, but not including, 500h, so both constants serve directly as
// bounds of the half-open ranges compared below.
constexpr uint32_t kBiosDataArea = 0x400;
constexpr uint32_t kBiosDataEnd = 0x500;

[[noreturn]] void fail(const char* what, int step) {
    std::fprintf(stderr, "screen fuzzer: %s (operation %d)\n", what, step);
    std::abort();
}

// Memory outside the page, but for the BIOS's own data area, which the
// cursor requests rightly change.
bool sameOutsidePage(Machine& machine, const std::vector<uint8_t>& before) {
    // The three ranges cover all of memory except the BIOS data area and the page. They need the
    // page to start at or above 500h, since the lengths are unsigned differences.
    const uint8_t* now = machine.memory().data();
    uint32_t page = machine.video().pageAddress();
    auto same = [&](uint32_t from, uint32_t to) {
        return std::memcmp(now + from, before.data() + from, to - from) == 0;
    };
    return same(0, kBiosDataArea) && same(kBiosDataEnd, page) &&
           same(page + Video::kPageBytes, Memory::kSize);
}

// One draw in eight takes the full 16-bit range, so sums such as column plus width get tried at
// their extremes. Once the input runs out the first draw gives 0 and the result is -32768, not
// `low`.
int16_t coordinate(FuzzedDataProvider& in, int16_t low, int16_t high) {
    // Mostly near the page, sometimes anywhere in 16 bits.
    if (in.ConsumeIntegralInRange<uint8_t>(0, 7) == 0) return in.ConsumeIntegral<int16_t>();
    return in.ConsumeIntegralInRange<int16_t>(low, high);
}

// Only the 16-bit value -1 means keep; 00FFh is an ordinary attribute, which the model stores as
// FFh.
int16_t attribute(FuzzedDataProvider& in) {
    return in.ConsumeBool() ? screen_model::kKeep : in.ConsumeIntegral<int16_t>();
}

// The precondition of the model's scroll, which indexes the page without clipping. The sums are
// done in int, so 32767 + 32767 gives 65534 and is refused rather than wrapping. A width of 0
// passes, a height of 0 does not.
bool onPage(int16_t col, int16_t row, int16_t width, int16_t height) {
    return col >= 0 && width >= 0 && col + width <= 80 && row >= 0 && height >= 1 &&
           row + height <= 25;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    bool monochrome = in.ConsumeBool();
    // Kept from input to input: a new machine's megabyte costs more than a run.
    static Machine colour({pc::virt::Adapter::Colour, true});
    static Machine mono({pc::virt::Adapter::Monochrome, true});
    static std::vector<uint8_t> before(Memory::kSize);
    Machine& machine = monochrome ? mono : colour;
    // Screen is given no machine when constructed, so this one is installed beforehand.
    Machine::install(&machine);
    machine.video().setMode(in.ConsumeBool() ? in.ConsumeIntegral<uint8_t>()
                                             : (monochrome ? 7 : 3));
    uint8_t paint = in.ConsumeIntegral<uint8_t>();
    // Cell n gets n * 0101h + paint, cut to 16 bits: with paint 0, cell 1 holds 0101h and cell 81
    // holds 5151h. As 0101h is odd, no two of the 2000 cells are alike, and a cell copied from the
    // wrong place shows up.
    for (int row = 0; row < 25; ++row)
        for (int col = 0; col < 80; ++col)
            machine.video().setCell(col, row,
                                    static_cast<uint16_t>((row * 80 + col) * 0x0101 + paint));
    // Taken after the mode change and the painting, so that only what follows counts as a change.
    std::memcpy(before.data(), machine.memory().data(), Memory::kSize);
    // The machine outlives the input and its counter may not be zero, so later checks compare with
    // this value.
    uint64_t outsideBefore = machine.accessesOutsidePages();

    {
        // This scope ends before the final memory check, so the destructors of Screen and the
        // saved regions are covered by it and still run with the machine installed.
        Screen screen;
        std::vector<std::unique_ptr<SavedRegion>> saved;
        // Copied once Screen exists, so anything its constructor draws is part of the model's
        // starting page.
        Page want = pageOf(machine);
        for (int step = 0; in.remaining_bytes() > 0 && step < 64; ++step) {
            const char* name = "";
            bool modelled = true;
            switch (in.ConsumeIntegralInRange<int>(0, 10)) {
            case 0: {
                name = "writeText";
                int16_t col = coordinate(in, -3, 82), row = coordinate(in, -2, 26);
                int16_t attr = attribute(in);
                std::string text = in.ConsumeRandomLengthString(100);
                // The text may contain zero bytes; the model's copy ends at the first one.
                screen.writeText(col, row, attr, text.c_str());
                want.writeText(col, row, attr, text.c_str());
                break;
            }
            case 1: {
                name = "putChar";
                int16_t col = coordinate(in, -3, 82), row = coordinate(in, -2, 26);
                int16_t attr = attribute(in), ch = in.ConsumeIntegral<int16_t>();
                screen.putChar(col, row, attr, ch);
                want.putChar(col, row, attr, ch);
                break;
            }
            case 2:
            case 3: {
                bool fill = in.ConsumeBool();
                name = fill ? "fill" : "setAttribute";
                int16_t col = coordinate(in, -3, 82), row = coordinate(in, -2, 26);
                int16_t width = coordinate(in, -2, 90), height = coordinate(in, -2, 30);
                int16_t attr = attribute(in);
                if (fill) {
                    screen.fill(col, row, width, height, attr);
                    want.fill(col, row, width, height, attr);
                } else {
                    screen.setAttribute(col, row, width, height, attr);
                    want.setAttributes(col, row, width, height, attr);
                }
                break;
            }
            case 4:
            case 5: {
                name = "scroll";
                int16_t direction = in.ConsumeBool() ? in.ConsumeIntegralInRange<int16_t>(0, 1)
                                                     : in.ConsumeIntegral<int16_t>();
                int16_t col = coordinate(in, -3, 82), row = coordinate(in, -2, 26);
                int16_t width = coordinate(in, -2, 90), height = coordinate(in, -2, 30);
                std::string text = in.ConsumeRandomLengthString(100);
                screen.scroll(direction, col, row, width, height, text.c_str());
                // For any other direction the model is left alone and still compared, so such a
                // scroll must change nothing on the page.
                if (direction != SCROLL_UP && direction != SCROLL_DOWN) break;
                if (onPage(col, row, width, height)) {
                    want.scroll(direction == SCROLL_UP, col, row, width, height, text.c_str());
                } else {
                    // The model has no rule for a scroll partly off the page, so its result is
                    // accepted as drawn; the checks on accesses and outside memory still apply.
                    modelled = false;
                }
                break;
            }
            case 6:
            case 7: {
                name = "saveRegion";
                int16_t col = coordinate(in, -3, 82), row = coordinate(in, -2, 26);
                int16_t width = coordinate(in, -2, 90), height = coordinate(in, -2, 30);
                SavedRegion* region = screen.saveRegion(col, row, width, height);
                if (region == nullptr) fail("saveRegion gave no record", step);
                // The record must keep the rectangle as it was asked for, not as clipped.
                if (region->x != col || region->y != row || region->width != width ||
                    region->height != height)
                    fail("the record does not hold the rectangle", step);
                // The model is not touched here: saving and restoring at once must leave every
                // cell as it was.
                screen.restoreRegion(region);
                // The list takes ownership and keeps the region for a later restoreRegion step,
                // when the page may have changed.
                saved.emplace_back(region);
                break;
            }
            case 8: {
                // An older region put back: exactly its clipped cells change.
                name = "restoreRegion";
                if (saved.empty()) break;
                const SavedRegion* region =
                    saved[in.ConsumeIntegralInRange<size_t>(0, saved.size() - 1)].get();
                screen.restoreRegion(region);
                // A region without cells must restore nothing, so the model stays as it is.
                if (region->cells == nullptr) break;
                // The array holds the clipped cells row after row, packed.
                int32_t perRow = 80 - region->x < region->width ? 80 - region->x : region->width;
                int32_t remaining = region->height;
                // k counts rows from the region's own top, even those above the page, because they
                // take up space in the array too. With x = 78, y = -1, width = 5 and height = 3,
                // perRow is 2; row -1 is skipped, and row 0 takes cells[2] and cells[3] for
                // columns 78 and 79.
                for (int32_t r = region->y, k = 0; perRow > 0 && remaining > 0 && r < 24;
                     ++r, ++k, --remaining) {
                    int64_t first = int64_t{r} * 80 + region->x;
                    // A negative start skips the cells before the page: x = -3 on row 0 begins at
                    // i = 3, which lands on cell 0. On lower rows a negative x reaches the end of
                    // the row above.
                    for (int64_t i = first < 0 ? -first : 0; i < perRow && first + i < 2000; ++i) {
                        Cell cell = region->cells[k * perRow + i];
                        want.bytes[2 * (first + i)] = static_cast<uint8_t>(cell);
                        want.bytes[2 * (first + i) + 1] = static_cast<uint8_t>(cell >> 8);
                    }
                }
                break;
            }
            case 9:
                name = "setCursor";
                // Neither cursor operation touches the model, so a cursor request that alters a
                // page cell is reported.
                screen.setCursor(in.ConsumeIntegral<int16_t>(), in.ConsumeIntegral<int16_t>());
                break;
            default:
                name = "cursor shape";
                if (in.ConsumeBool())
                    screen.showCursor();
                else
                    screen.hideCursor();
                break;
            }
            // Checked after each step, so that the report names the operation at fault.
            if (machine.accessesOutsidePages() != outsideBefore)
                fail("access outside the page", step);
            Page got = pageOf(machine);
            // Taking over the real page matters only after an unmodelled scroll; otherwise the two
            // are already equal. Without it, later steps would be blamed for that scroll's
            // changes.
            if (modelled && pagesDiffer(want, got, name))
                fail("the page differs from the model", step);
            else
                want = got;
        }
    }
    // Comparing the whole memory is left to the end, so no single operation can be named and the
    // step is given as -1.
    if (!sameOutsidePage(machine, before)) fail("memory outside the page changed", -1);
    Machine::install(nullptr);
    return 0;
}
