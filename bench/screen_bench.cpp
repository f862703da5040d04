// The Screen rectangle operations on the emulated PC: every cell goes through
// the seam's far-memory calls and the page guard, as on the real machine.
#include <benchmark/benchmark.h>

#include "myscr/myscr.h"
#include "pc/virtual/machine.h"

namespace {

using pc::virt::Machine;

// Puts its own machine in place for as long as it lives. The member is fully built before the
// constructor body passes its address on, and the destructor body withdraws that address before
// the member is destroyed. Each benchmark declares it ahead of its Screen, so the Screen is
// destroyed while the machine is still installed.
class OnPc {
public:
    OnPc() { Machine::install(&machine); }
    ~OnPc() { Machine::install(nullptr); }
    Machine machine;
};

constexpr int64_t kWholePageCells = 80 * 24;

void BM_FillWholePage(benchmark::State& state) {
    OnPc pc;
    Screen screen;
    // Only the loop is timed; building the machine and the Screen comes before it.
    for (auto _ : state) screen.fill(0, 0, 80, 25, 0x07);
    state.SetItemsProcessed(state.iterations() * kWholePageCells);
}
BENCHMARK(BM_FillWholePage);

void BM_FillKeepingAttributes(benchmark::State& state) {
    OnPc pc;
    Screen screen;
    for (auto _ : state) screen.fill(0, 0, 80, 25, KEEP_ATTRIBUTE);
    state.SetItemsProcessed(state.iterations() * kWholePageCells);
}
BENCHMARK(BM_FillKeepingAttributes);

void BM_SetAttributeWholePage(benchmark::State& state) {
    OnPc pc;
    Screen screen;
    for (auto _ : state) screen.setAttribute(0, 0, 80, 25, 0x2F);
    state.SetItemsProcessed(state.iterations() * kWholePageCells);
}
BENCHMARK(BM_SetAttributeWholePage);

void BM_SaveAndRestoreWholePage(benchmark::State& state) {
    OnPc pc;
    Screen screen;
    for (auto _ : state) {
        // The caller owns the saved region, so each pass deletes it, and that cost is timed along
        // with the two copies.
        SavedRegion* saved = screen.saveRegion(0, 0, 80, 25);
        screen.restoreRegion(saved);
        delete saved;
    }
    // Each cell counts twice, once saved and once restored.
    state.SetItemsProcessed(state.iterations() * kWholePageCells * 2);
}
BENCHMARK(BM_SaveAndRestoreWholePage);

void BM_ScrollWholePage(benchmark::State& state) {
    OnPc pc;
    Screen screen;
    // The direction comes from the registration below, which runs this benchmark once for
    // SCROLL_UP and once for SCROLL_DOWN.
    int16_t direction = static_cast<int16_t>(state.range(0));
    for (auto _ : state)
        screen.scroll(direction, 0, 0, 80, 25, "a line of text written into the freed row");
    state.SetItemsProcessed(state.iterations() * 80 * 25);
}
BENCHMARK(BM_ScrollWholePage)->Arg(SCROLL_UP)->Arg(SCROLL_DOWN);

void BM_WriteTextLine(benchmark::State& state) {
    OnPc pc;
    Screen screen;
    const char* line = "The quick brown fox jumps over the lazy dog, and the dog sleeps on.";
    for (auto _ : state) screen.writeText(1, 5, KEEP_ATTRIBUTE, line);
    state.SetItemsProcessed(state.iterations() * 68);
}
BENCHMARK(BM_WriteTextLine);

// Far off the page: the guard must cost nothing per cell it leaves out.
void BM_FillFarOffThePage(benchmark::State& state) {
    OnPc pc;
    Screen screen;
    // These are the two ends of the 16-bit signed range. No item count is set, so the result is
    // read as time per call.
    for (auto _ : state) screen.fill(-32768, -32768, 32767, 32767, 0x07);
}
BENCHMARK(BM_FillFarOffThePage);

}  // namespace
