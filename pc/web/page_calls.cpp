#include "pc/web/page_calls.h"

#include <emscripten.h>

#include <cerrno>
#include <cstddef>
#include <string>

#include "pc/web/file_errors.h"

namespace {

// The page names a file's failure as POSIX does; errno's numbers are this
// C library's own, so the name's place in the page's list crosses instead.
#define PC_WEB_ERRNO(name) name,
constexpr int kErrors[] = {PC_WEB_FILE_ERRORS(PC_WEB_ERRNO)};
#undef PC_WEB_ERRNO

int errnoFrom(int result) {
    if (result >= 0) return result;
    int index = -result - 1;
    int count = static_cast<int>(sizeof kErrors / sizeof kErrors[0]);
    return -(index < count ? kErrors[index] : EIO);
}

// What the page's side of the calls needs to know of this side, as JSON:
// where each field of a PageEvent lies, the numbers of its types and
// modifiers, named as the page's events name them, and the failures' names
// in kErrors' order.
std::string pageTerms() {
    using pc::web::PageEvent;
    std::string json;
    auto add = [&json](const char* name, std::size_t value) {
        json += (json.empty() || json.back() == '{') ? "\"" : ",\"";
        json += name;
        json += "\":";
        json += std::to_string(value);
    };
    auto group = [&json](const char* name) {
        json += json.empty() ? "{\"" : ",\"";
        json += name;
        json += "\":{";
    };
    group("ints");
    add("type", offsetof(PageEvent, type));
    add("modifiers", offsetof(PageEvent, modifiers));
    add("buttons", offsetof(PageEvent, buttons));
    json += '}';
    group("doubles");
    add("x", offsetof(PageEvent, x));
    add("y", offsetof(PageEvent, y));
    add("width", offsetof(PageEvent, width));
    add("height", offsetof(PageEvent, height));
    json += '}';
    group("strings");
    add("key", offsetof(PageEvent, key));
    add("code", offsetof(PageEvent, code));
    json += '}';
    group("sizes");
    add("key", sizeof PageEvent::key);
    add("code", sizeof PageEvent::code);
    json += '}';
    group("types");
    add("key", PageEvent::Key);
    add("pointer", PageEvent::Pointer);
    json += '}';
    group("modifiers");
    add("shift", PageEvent::Shift);
    add("ctrl", PageEvent::Ctrl);
    add("alt", PageEvent::Alt);
    add("meta", PageEvent::Meta);
    add("composing", PageEvent::Composing);
    json += '}';
#define PC_WEB_NAME(name) "\"" #name "\","
    json += ",\"errors\":[" PC_WEB_FILE_ERRORS(PC_WEB_NAME);
#undef PC_WEB_NAME
    json.back() = ']';
    json += '}';
    return json;
}

}  // namespace

// clang-format off
EM_JS(void, textmode_connect, (pc::web::PageEvent* keyFields, const char* termsJson), {
    const terms = JSON.parse(UTF8ToString(termsJson));
    // A failure's name as the (negated, less one) place in kErrors; a name
    // the list lacks is EIO.
    Module.textmodeFailure = (answer) => {
        const index = terms.errors.indexOf(answer.error);
        return -1 - (index < 0 ? terms.errors.indexOf("EIO") : index);
    };
    // An event into a PageEvent at `out`, field by field where pageTerms
    // says each lies; the fields are named as the event's own. (No
    // destructuring: this emscripten's JS optimizer drops it.)
    Module.textmodeEventInto = (event, out) => {
        HEAP32[(out + terms.ints.type) >> 2] = terms.types[event.type];
        if (event.type === "key") {
            let modifiers = 0;
            for (const name in terms.modifiers) {
                if (event[name]) modifiers |= terms.modifiers[name];
            }
            HEAP32[(out + terms.ints.modifiers) >> 2] = modifiers;
            for (const name in terms.strings)
                stringToUTF8(event[name], out + terms.strings[name], terms.sizes[name]);
        } else {
            HEAP32[(out + terms.ints.buttons) >> 2] = event.buttons;
            for (const name in terms.doubles) HEAPF64[(out + terms.doubles[name]) >> 3] = event[name];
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

void connectPage(PageEvent* keyFields) { textmode_connect(keyFields, pageTerms().c_str()); }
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
