// Arbitrary chains of pages through the terminal display, on terminals with
// and without background colour erase, character erase, column moves,
// colours and a safe last cell, and of sizes other than the page's: after
// every update the terminal (libvterm, held to what real terminals do) must
// show the page cell for cell and the cursor where the page puts it.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "pc/terminal/display.h"
#include "pc/terminal/tests/terminal_readback.h"

namespace {

using pc::CursorShape;
using pc::kPageColumns;
using pc::kPageRows;
using pc::term::Display;
using pc::term::kCells;
using pc::term::PageImage;
using pc::term::Terminal;
using pc::term::TerminalCodes;

[[noreturn]] void fail(const char* term, const std::string& what, int step) {
    std::fprintf(stderr, "display fuzzer: %s: %s (update %d)\n", term, what.c_str(), step);
    std::abort();
}

const char* const kTerms[] = {"xterm-256color", "xterm", "linux", "ansi",
                              "screen",         "vt100", "sun",   "cons25"};
constexpr size_t kTermCount = sizeof kTerms / sizeof kTerms[0];

// Each entry loaded once: terminfo reads files.
const TerminalCodes& codesFor(size_t which) {
    static TerminalCodes codes[kTermCount];
    static bool loaded[kTermCount] = {};
    if (!loaded[which]) {
        std::string why;
        if (!TerminalCodes::load(kTerms[which], &codes[which], &why)) fail(kTerms[which], why, 0);
        loaded[which] = true;
    }
    return codes[which];
}

// A page change: a run of one cell over and over, a run of different cells,
// rows moved up or down, or the cursor.
void change(FuzzedDataProvider& in, PageImage& page) {
    int at = in.ConsumeIntegralInRange<int>(0, kCells - 1);
    int length = in.ConsumeIntegralInRange<int>(1, kPageColumns + 10);
    switch (in.ConsumeIntegralInRange<int>(0, 3)) {
    case 0: {
        uint16_t cell = in.ConsumeIntegral<uint16_t>();
        for (int i = at; i < at + length && i < kCells; ++i) page.cells[i] = cell;
        break;
    }
    case 1:
        for (int i = at; i < at + length && i < kCells && in.remaining_bytes() > 0; ++i)
            page.cells[i] = in.ConsumeIntegral<uint16_t>();
        break;
    case 2: {
        int by = in.ConsumeIntegralInRange<int>(-kPageRows + 1, kPageRows - 1) * kPageColumns;
        PageImage moved = page;
        for (int i = 0; i < kCells; ++i) {
            if (i + by >= 0 && i + by < kCells) moved.cells[i] = page.cells[i + by];
        }
        page.cells = moved.cells;
        break;
    }
    default:
        page.cursor = static_cast<CursorShape>(in.ConsumeIntegralInRange<int>(0, 2));
        page.cursorRow = in.ConsumeIntegralInRange<int>(0, kPageRows);
        page.cursorCol = in.ConsumeIntegralInRange<int>(0, kPageColumns);
        break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    size_t which = in.ConsumeIntegralInRange<size_t>(0, kTermCount - 1);
    const TerminalCodes& codes = codesFor(which);
    const char* term = kTerms[which];
    int rows = in.ConsumeIntegralInRange<int>(1, kPageRows + 5);
    int cols = in.ConsumeIntegralInRange<int>(1, kPageColumns + 20);
    Display display(codes, true);
    display.setSize(rows, cols);
    Terminal terminal(rows, cols, codes);
    PageImage page;
    page.cells.fill(0x0720);
    int shownRows = rows < kPageRows ? rows : kPageRows;
    int shownCols = cols < kPageColumns ? cols : kPageColumns;
    for (int step = 0; step < 16 && in.remaining_bytes() > 0; ++step) {
        for (int n = in.ConsumeIntegralInRange<int>(0, 4); n > 0; --n) change(in, page);
        terminal.feed(display.update(page));
        std::string difference = differenceFrom(terminal, page, codes, rows, cols);
        if (!difference.empty()) fail(term, difference, step);
        if (!terminal.problem().empty()) fail(term, terminal.problem(), step);
        if (page.cursor != CursorShape::Hidden && page.cursorRow < shownRows &&
            page.cursorCol < shownCols &&
            (terminal.cursor().row != page.cursorRow || terminal.cursor().col != page.cursorCol)) {
            fail(term, "the cursor is not where the page has it", step);
        }
    }
    return 0;
}
