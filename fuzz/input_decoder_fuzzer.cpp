// Arbitrary bytes from a terminal through the input decoder, cut into
// arbitrary reads: it must never crash, yield only keys and mouse events a PC
// could produce, decode the same whatever the cuts, and hold nothing back
// once told that no more bytes are coming.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "pc/terminal/input_decoder.h"

namespace {

using pc::term::InputDecoder;
using pc::term::InputEvent;

[[noreturn]] void fail(const char* what, const InputEvent* event) {
    std::fprintf(stderr, "input decoder fuzzer: %s%s%s\n", what, event ? ": " : "",
                 event ? pc::term::describe(*event).c_str() : "");
    std::abort();
}

// The largest scan code a PC keyboard sends after 00h (Alt-Del).
constexpr uint8_t kLargestScanCode = 0xA3;
// Coordinates come from numbers the decoder caps; a cell beyond them could
// only come from an overflow.
constexpr int kLargestCoordinate = 1000000;

void check(const InputEvent& e) {
    switch (e.kind) {
    case InputEvent::Kind::Key:
        // A lone 00h would make the next key the scan code of an extended one.
        if (e.code == 0) fail("a key 00h", &e);
        break;
    case InputEvent::Kind::ExtendedKey:
        if (e.code == 0 || e.code > kLargestScanCode) fail("no such scan code", &e);
        break;
    case InputEvent::Kind::MouseMove:
    case InputEvent::Kind::MousePress:
    case InputEvent::Kind::MouseRelease:
        if (e.col < 0 || e.row < 0 || e.col > kLargestCoordinate || e.row > kLargestCoordinate)
            fail("a cell off any terminal", &e);
        if (e.button < 0 || e.button > 2) fail("no such button", &e);
        if (e.kind == InputEvent::Kind::MouseMove && e.button != 0)
            fail("a move with a button", &e);
        break;
    default: fail("an event of no kind", &e);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    bool utf8 = in.ConsumeBool();
    std::vector<size_t> cuts;
    for (size_t n = in.ConsumeIntegralInRange<size_t>(0, 8); n > 0; --n)
        cuts.push_back(in.ConsumeIntegralInRange<size_t>(1, 64));
    std::string bytes = in.ConsumeRemainingBytesAsString();

    InputDecoder whole(utf8);
    std::vector<InputEvent> once;
    whole.feed(bytes, once);
    whole.flush(once);
    if (whole.pending()) fail("bytes held after a flush", nullptr);
    // No byte yields more than one event.
    if (once.size() > bytes.size()) fail("more events than bytes", nullptr);
    for (const InputEvent& e : once) check(e);

    // The same bytes as a terminal's reads might cut them.
    InputDecoder piecemeal(utf8);
    std::vector<InputEvent> pieces;
    size_t at = 0;
    for (size_t k = 0; at < bytes.size(); ++k) {
        size_t n = cuts.empty() ? 1 : cuts[k % cuts.size()];
        if (n > bytes.size() - at) n = bytes.size() - at;
        piecemeal.feed(reinterpret_cast<const uint8_t*>(bytes.data()) + at, n, pieces);
        at += n;
    }
    piecemeal.flush(pieces);
    if (pieces != once) fail("the events depend on how the bytes were cut", nullptr);
    return 0;
}
