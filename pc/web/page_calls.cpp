#include "pc/web/page_calls.h"

#include <emscripten.h>

#include <cerrno>
#include <cstddef>

namespace {

// The page names a file's failure as POSIX does; errno's numbers are this
// C library's own, so the name's place in this list crosses instead (the
// same list is in textmode_connect).
constexpr int kErrors[] = {ENOENT, EACCES, EISDIR, EIO, ENOMEM, ENAMETOOLONG};

int errnoFrom(int result) {
    if (result >= 0) return result;
    int index = -result - 1;
    int count = static_cast<int>(sizeof kErrors / sizeof kErrors[0]);
    return -(index < count ? kErrors[index] : EIO);
}

static_assert(offsetof(pc::web::PageEvent, x) == 16 && offsetof(pc::web::PageEvent, key) == 48 &&
                  offsetof(pc::web::PageEvent, code) == 80,
              "the script writes the event at these offsets");

}  // namespace

// clang-format off
EM_JS(void, textmode_connect, (pc::web::PageEvent* keyFields), {
    // A failure's name as the (negated, less one) place in kErrors.
    Module.textmodeFailure = (answer) => {
        const index = ["ENOENT", "EACCES", "EISDIR", "EIO", "ENOMEM", "ENAMETOOLONG"].indexOf(answer.error);
        return -1 - (index < 0 ? 3 : index);
    };
    // An event into a PageEvent at `out`.
    Module.textmodeEventInto = (event, out) => {
        const at = out >> 2;
        if (event.type === "key") {
            HEAP32[at] = 1;
            HEAP32[at + 1] = (event.shift ? 1 : 0) | (event.ctrl ? 2 : 0) | (event.alt ? 4 : 0) |
                             (event.meta ? 8 : 0) | (event.composing ? 16 : 0);
            stringToUTF8(event.key, out + 48, 32);
            stringToUTF8(event.code, out + 80, 32);
        } else {
            HEAP32[at] = 2;
            HEAP32[at + 2] = event.buttons;
            HEAPF64[(out + 16) >> 3] = event.x;
            HEAPF64[(out + 24) >> 3] = event.y;
            HEAPF64[(out + 32) >> 3] = event.width;
            HEAPF64[(out + 40) >> 3] = event.height;
        }
    };
    Module.textmode.keyTaken = (event) => {
        Module.textmodeEventInto(event, keyFields);
        return Module["_textmode_key_taken"]() !== 0;
    };
});

EM_JS(void, textmode_draw, (const uint16_t* runs, int length), {
    const api = Module.textmode;
    let at = runs >> 1;
    const end = at + length;
    while (at < end) {
        const row = HEAPU16[at], column = HEAPU16[at + 1], count = HEAPU16[at + 2];
        at += 3;
        const glyphs = String.fromCharCode.apply(null, HEAPU16.subarray(at, at + count));
        at += count;
        api.draw(row, column, glyphs, Array.from(HEAPU16.subarray(at, at + count)));
        at += count;
    }
});

EM_JS(void, textmode_cursor, (int row, int column, int shape), {
    Module.textmode.cursor(row, column, ["hidden", "underline", "block"][shape]);
});

EM_JS(void, textmode_presented, (), { Module.textmode.presented(); });

EM_ASYNC_JS(void, textmode_next_event, (pc::web::PageEvent* out), {
    Module.textmodeEventInto(await Module.textmode.nextEvent(), out);
});

EM_JS(void, textmode_write, (int stream, const char* bytes, int size), {
    Module.textmode.write(stream, HEAPU8.slice(bytes, bytes + size));
});

EM_JS(void, textmode_ended, (int status), { Module.textmode.ended(status); });

EM_ASYNC_JS(void, textmode_stop_forever, (), { await new Promise(() => {}); });

EM_ASYNC_JS(int, textmode_open, (const char* name), {
    const answer = await Module.textmode.open(UTF8ToString(name));
    return answer.error === undefined ? answer.handle : Module.textmodeFailure(answer);
});

EM_ASYNC_JS(int, textmode_read, (int handle, double offset, uint8_t* buffer, int size), {
    const answer = await Module.textmode.read(handle, offset, size);
    if (!(answer instanceof Uint8Array)) return Module.textmodeFailure(answer);
    const count = Math.min(answer.length, size);
    HEAPU8.set(answer.subarray(0, count), buffer);
    return count;
});

EM_JS(void, textmode_close, (int handle), { Module.textmode.close(handle); });
// clang-format on

namespace pc::web {

void connectPage(PageEvent* keyFields) { textmode_connect(keyFields); }
void drawRuns(const uint16_t* runs, int length) { textmode_draw(runs, length); }
void showCursor(int row, int column, int shape) { textmode_cursor(row, column, shape); }
void presented() { textmode_presented(); }
void nextEvent(PageEvent& event) {
    event = PageEvent{};
    textmode_next_event(&event);
}
void writeOutput(int stream, const char* bytes, int size) { textmode_write(stream, bytes, size); }
void ended(int status) { textmode_ended(status); }
void stopForever() {
    textmode_stop_forever();
    __builtin_unreachable();
}
int openFile(const char* name) { return errnoFrom(textmode_open(name)); }
int readFile(int handle, double offset, uint8_t* buffer, int size) {
    return errnoFrom(textmode_read(handle, offset, buffer, size));
}
void closeFile(int handle) { textmode_close(handle); }

}  // namespace pc::web
