#include "pc/web/web_front_end.h"

#include <emscripten.h>

#include "pc/virtual/input_delivery.h"
#include "pc/web/cell_look.h"
#include "pc/web/page_calls.h"
#include "pc/web/page_changes.h"
#include "pc/web/web_keys.h"

namespace pc::web {

namespace {

// A few unchanged cells redrawn cost less than another call into the page.
constexpr int kJoinGap = 4;

int shapeNumber(CursorShape shape) {
    switch (shape) {
    case CursorShape::Hidden: return 0;
    case CursorShape::Underline: return 1;
    case CursorShape::Block: return 2;
    }
    return 0;
}

KeyEvent keyEventOf(const PageEvent& event) {
    KeyEvent key;
    key.key = event.key;
    key.code = event.code;
    key.shift = (event.modifiers & PageEvent::Shift) != 0;
    key.ctrl = (event.modifiers & PageEvent::Ctrl) != 0;
    key.alt = (event.modifiers & PageEvent::Alt) != 0;
    key.meta = (event.modifiers & PageEvent::Meta) != 0;
    key.composing = (event.modifiers & PageEvent::Composing) != 0;
    return key;
}

PageEvent keyFields;

}  // namespace

// The page asks, while the key's event is still its own, whether the program
// takes the key, and keeps the browser from acting on those it does: the
// script writes the key into keyFields first (connectPage).
extern "C" EMSCRIPTEN_KEEPALIVE int textmode_key_taken() {
    return keyActionFor(keyEventOf(keyFields)).taken() ? 1 : 0;
}

WebFrontEnd::WebFrontEnd() { connectPage(&keyFields); }

void WebFrontEnd::present(virt::Machine& machine) { presentVideo(machine.video()); }

void WebFrontEnd::presentVideo(const virt::Video& video) {
    shown.read(video);
    const PageCells& page = shown.page();
    std::vector<CellRun> changed =
        shown.before() != nullptr ? changedRuns(*shown.before(), page, kJoinGap) : wholePage();
    runs.clear();
    // The adapter is a colour one, as a PC starts: bit 7 is blink.
    for (const CellRun& run : changed) {
        runs.push_back(static_cast<uint16_t>(run.row));
        runs.push_back(static_cast<uint16_t>(run.column));
        runs.push_back(static_cast<uint16_t>(run.count));
        // Its glyphs, then its looks.
        const size_t glyphAt = runs.size();
        runs.resize(glyphAt + 2 * static_cast<size_t>(run.count));
        const int first = run.row * kPageColumns + run.column;
        for (int i = 0; i < run.count; ++i) {
            CellLook look = lookOf(page[first + i]);
            runs[glyphAt + i] = static_cast<uint16_t>(look.glyph);
            runs[glyphAt + run.count + i] = static_cast<uint16_t>(look.packed());
        }
    }
    if (!runs.empty()) drawRuns(runs.data(), static_cast<int>(runs.size()));
    const virt::ShownCursor& cursor = shown.cursor();
    if (shown.cursorChanged()) showCursor(cursor.row, cursor.col, shapeNumber(cursor.shape));
    shown.presented();
    presented();
}

void WebFrontEnd::deliverKey(virt::Machine& machine, const PageEvent& event) {
    KeyAction action = keyActionFor(keyEventOf(event));
    if (action.interrupt) {
        // As a terminal's Ctrl-C: the program ends where it is, status 130,
        // and the screen is as before it, as a terminal gives back its own.
        virt::Memory memory;
        presentVideo(virt::Video(memory, machine.video().adapter()));
        ended(130);
        stopForever();
    }
    virt::deliverKey(machine, action.typed);
}

void WebFrontEnd::deliverPointer(virt::Machine& machine, const PageEvent& event) {
    PointerEvent moved;
    moved.x = event.x;
    moved.y = event.y;
    moved.width = event.width;
    moved.height = event.height;
    moved.buttons = event.buttons;
    changes.clear();
    pointer.feed(moved, changes);
    for (const MouseChange& change : changes) virt::deliverMouse(machine, change);
}

void WebFrontEnd::waitForInput(virt::Machine& machine) {
    present(machine);
    PageEvent event;
    nextEvent(event);
    if (event.type == PageEvent::Key) deliverKey(machine, event);
    if (event.type == PageEvent::Pointer) deliverPointer(machine, event);
}

void WebFrontEnd::finish(virt::Machine& machine) { present(machine); }

}  // namespace pc::web
