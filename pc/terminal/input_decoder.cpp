#include "pc/terminal/input_decoder.h"

#include <cstdio>

#include "pc/shared/cp437.h"
#include "pc/shared/pc_keys.h"
#include "pc/shared/utf8.h"

namespace pc::term {

namespace {

constexpr uint8_t kEsc = 0x1B;

// xterm's modifier parameter is 1 + (1 Shift, 2 Alt, 4 Ctrl).
InputEvent withModifiers(const KeyRow& key, int modifierParam) {
    int bits = modifierParam > 1 ? modifierParam - 1 : 0;
    return InputEvent::extended(
        extendedCode(key, (bits & 1) != 0, (bits & 4) != 0, (bits & 2) != 0));
}

// The key whose CSI and SS3 forms end in `final`, or null.
const KeyRow* letterKey(uint8_t final) {
    return findKeyRow([&](const KeyRow& row) { return row.letter != 0 && row.letter == final; });
}

// The key whose CSI form is Esc [ `number` ~, or null.
const KeyRow* tildeKey(int number) {
    return findKeyRow([&](const KeyRow& row) {
        return row.tilde != 0 && (row.tilde == number || row.otherTilde == number);
    });
}

// Numbers separated by ';', each capped so that no input overflows.
std::vector<int> parameters(const std::string& text) {
    std::vector<int> out(1, 0);
    bool any = false;
    for (char c : text) {
        if (c == ';') {
            out.push_back(0);
        } else if (c >= '0' && c <= '9') {
            int& value = out.back();
            if (value < 100000) value = value * 10 + (c - '0');
            any = true;
        }
    }
    if (!any && out.size() == 1) out.clear();
    return out;
}

// Mouse reports number the buttons left, middle, right; the driver left,
// right, middle.
int driverButton(int reported) { return reported == 1 ? 2 : reported == 2 ? 1 : reported; }

void mouseReport(int code, int x, int y, bool released, std::vector<InputEvent>& events) {
    int col = x > 0 ? x - 1 : 0;
    int row = y > 0 ? y - 1 : 0;
    if (code & 64) return;  // wheel and extra buttons: no PC counterpart
    int button = code & 3;
    if (code & 32) {
        events.push_back(InputEvent::mouse(InputEvent::Kind::MouseMove, col, row));
        return;
    }
    if (button == 3) {
        events.push_back(InputEvent::mouse(InputEvent::Kind::MouseMove, col, row));
        return;
    }
    events.push_back(
        InputEvent::mouse(released ? InputEvent::Kind::MouseRelease : InputEvent::Kind::MousePress,
                          col, row, driverButton(button)));
}

// A CSI or SS3 sequence: Esc, '[' or 'O', the parameter bytes, the
// intermediate bytes and the final byte.
struct ControlSequence {
    // Partial: it may still grow. Broken: a byte no sequence holds came
    // before the final one.
    enum class State { Partial, Broken, Whole };
    State state = State::Partial;
    std::string parameters;
    bool intermediates = false;
    uint8_t final = 0;
    // Whole: its bytes; Broken: the bytes before the one that broke it.
    size_t length = 0;

    bool privateMarker() const {
        return !parameters.empty() && (parameters[0] == '<' || parameters[0] == '>' ||
                                       parameters[0] == '=' || parameters[0] == '?');
    }
};

ControlSequence readControlSequence(const std::string& held) {
    ControlSequence sequence;
    size_t i = 2;
    while (i < held.size() && held[i] >= 0x30 && held[i] <= 0x3F) ++i;
    size_t parametersEnd = i;
    while (i < held.size() && held[i] >= 0x20 && held[i] <= 0x2F) ++i;
    if (i >= held.size()) return sequence;
    sequence.parameters = held.substr(2, parametersEnd - 2);
    sequence.intermediates = parametersEnd != i;
    uint8_t final = static_cast<uint8_t>(held[i]);
    if (final < 0x40 || final > 0x7E) {
        sequence.state = ControlSequence::State::Broken;
        sequence.length = i;
        return sequence;
    }
    sequence.state = ControlSequence::State::Whole;
    sequence.final = final;
    sequence.length = i + 1;
    return sequence;
}

// rxvt's arrows with Shift (CSI) or Ctrl (SS3): their letters in lower
// case, with no parameters. False for any other sequence.
bool decodeRxvtArrow(uint8_t final, const std::vector<int>& params, int modifierParam,
                     std::vector<InputEvent>& events) {
    if (final < 'a' || final > 'd' || !params.empty()) return false;
    const KeyRow* arrow = letterKey(static_cast<uint8_t>(final - 'a' + 'A'));
    if (arrow != nullptr) events.push_back(withModifiers(*arrow, modifierParam));
    return true;
}

void decodeKey(const KeyRow* key, int modifierParam, std::vector<InputEvent>& events) {
    if (key != nullptr) events.push_back(withModifiers(*key, modifierParam));
}

// Esc [ < button ; x ; y M (a press or motion) or m (a release).
void decodeSgrMouse(const ControlSequence& sequence, std::vector<InputEvent>& events) {
    std::vector<int> params = parameters(sequence.parameters);
    if (params.size() >= 3)
        mouseReport(params[0], params[1], params[2], sequence.final == 'm', events);
}

bool isSgrMouse(const ControlSequence& sequence) {
    return !sequence.parameters.empty() && sequence.parameters[0] == '<' &&
           (sequence.final == 'M' || sequence.final == 'm') && !sequence.intermediates;
}

// Esc [ and the cursor, editing and function keys, xterm's modifiers after
// the first parameter; or an SGR mouse report.
void decodeCsi(const ControlSequence& sequence, std::vector<InputEvent>& events) {
    if (isSgrMouse(sequence)) {
        decodeSgrMouse(sequence, events);
        return;
    }
    if (sequence.privateMarker() || sequence.intermediates) return;
    std::vector<int> params = parameters(sequence.parameters);
    if (decodeRxvtArrow(sequence.final, params, 2, events)) return;
    int modifier = params.size() >= 2 ? params[1] : 1;
    if (sequence.final == '~') {
        if (!params.empty()) decodeKey(tildeKey(params[0]), modifier, events);
    } else {
        decodeKey(letterKey(sequence.final), modifier, events);
    }
}

// The keypad's keys in application mode, as the characters they type.
bool decodeKeypadKey(uint8_t final, std::vector<InputEvent>& events) {
    uint8_t byte = 0;
    if (final >= 'p' && final <= 'y') byte = static_cast<uint8_t>('0' + final - 'p');
    switch (final) {
    case 'M': byte = 0x0D; break;
    case 'k': byte = '+'; break;
    case 'm': byte = '-'; break;
    case 'j': byte = '*'; break;
    case 'o': byte = '/'; break;
    case 'n': byte = '.'; break;
    default: break;
    }
    if (byte == 0) return false;
    events.push_back(InputEvent::key(byte));
    return true;
}

// Esc O and the keypad in application mode, or the cursor and F1-F4 keys,
// a modifier as the last parameter.
void decodeSs3(const ControlSequence& sequence, std::vector<InputEvent>& events) {
    if (sequence.privateMarker() || sequence.intermediates) return;
    if (decodeKeypadKey(sequence.final, events)) return;
    std::vector<int> params = parameters(sequence.parameters);
    if (decodeRxvtArrow(sequence.final, params, 5, events)) return;
    decodeKey(letterKey(sequence.final), params.empty() ? 1 : params.back(), events);
}

}  // namespace

std::string describe(const InputEvent& e) {
    char text[64];
    switch (e.kind) {
    case InputEvent::Kind::Key: std::snprintf(text, sizeof text, "key %02Xh", e.code); break;
    case InputEvent::Kind::ExtendedKey:
        std::snprintf(text, sizeof text, "key 00h %02Xh", e.code);
        break;
    case InputEvent::Kind::MouseMove:
        std::snprintf(text, sizeof text, "move %d,%d", e.col, e.row);
        break;
    case InputEvent::Kind::MousePress:
        std::snprintf(text, sizeof text, "press %d at %d,%d", e.button, e.col, e.row);
        break;
    case InputEvent::Kind::MouseRelease:
        std::snprintf(text, sizeof text, "release %d at %d,%d", e.button, e.col, e.row);
        break;
    }
    return text;
}

void InputDecoder::typed(uint8_t byte, std::vector<InputEvent>& events) {
    // Terminals send DEL for Backspace; the PC sends 08h. Ctrl-@ is an
    // extended key there, never a lone 00h that would start one.
    if (byte == 0x7F) byte = 0x08;
    if (byte == 0x00) {
        events.push_back(InputEvent::extended(0x03));
        return;
    }
    events.push_back(InputEvent::key(byte));
}

void InputDecoder::addKey(const std::string& sequence, InputEvent event) {
    if (sequence.size() < 2 || sequence.size() > kLongestSequence || sequence[0] != '\x1b') return;
    terminalKeys.emplace_back(sequence, event);
}

InputDecoder::Match InputDecoder::decodeTerminalKey(std::vector<InputEvent>& events,
                                                    size_t* used) const {
    bool longerMayCome = false;
    for (const auto& key : terminalKeys) {
        const std::string& sequence = key.first;
        if (held.size() >= sequence.size()) {
            if (held.compare(0, sequence.size(), sequence) == 0) {
                events.push_back(key.second);
                *used = sequence.size();
                return Match::Complete;
            }
        } else if (sequence.compare(0, held.size(), held) == 0) {
            longerMayCome = true;
        }
    }
    return longerMayCome ? Match::Partial : Match::Invalid;
}

InputDecoder::Match InputDecoder::decodeSequence(std::vector<InputEvent>& events, size_t* used) {
    // held[0] is Esc and held[1] exists.
    if (!terminalKeys.empty()) {
        Match own = decodeTerminalKey(events, used);
        if (own != Match::Invalid) return own;
    }
    char second = held[1];
    if (second != '[' && second != 'O') return decodeAltKey(events, used);
    if (second == '[' && held.size() > 2 && held[2] == '[')
        return decodeLinuxConsoleKey(events, used);
    if (second == '[' && held.size() > 2 && held[2] == 'M') return decodeX10Mouse(events, used);
    ControlSequence sequence = readControlSequence(held);
    if (sequence.state == ControlSequence::State::Partial) return Match::Partial;
    // Broken off: what came so far is dropped, and the byte decoded anew.
    *used = sequence.length;
    if (sequence.state == ControlSequence::State::Broken) return Match::Complete;
    if (second == '[') {
        decodeCsi(sequence, events);
    } else {
        decodeSs3(sequence, events);
    }
    return Match::Complete;
}

InputDecoder::Match InputDecoder::decodeAltKey(std::vector<InputEvent>& events,
                                               size_t* used) const {
    // Esc and a letter or digit is how a terminal sends it with Alt.
    uint8_t alt = altKeyCode(held[1]);
    if (alt == 0) {
        *used = 1;
        return Match::Invalid;
    }
    *used = 2;
    events.push_back(InputEvent::extended(alt));
    return Match::Complete;
}

InputDecoder::Match InputDecoder::decodeLinuxConsoleKey(std::vector<InputEvent>& events,
                                                        size_t* used) const {
    // F1-F5: Esc [ [ A to Esc [ [ E.
    if (held.size() < 4) return Match::Partial;
    char letter = held[3];
    *used = 4;
    const KeyRow* key =
        findKeyRow([&](const KeyRow& row) { return row.console != 0 && row.console == letter; });
    if (key != nullptr) events.push_back(InputEvent::extended(key->plain));
    return Match::Complete;
}

InputDecoder::Match InputDecoder::decodeX10Mouse(std::vector<InputEvent>& events, size_t* used) {
    // Esc [ M and three bytes, each offset by 32.
    if (held.size() < 6) return Match::Partial;
    *used = 6;
    int code = static_cast<uint8_t>(held[3]) - 32;
    int x = static_cast<uint8_t>(held[4]) - 32;
    int y = static_cast<uint8_t>(held[5]) - 32;
    if (code < 0) return Match::Complete;
    if ((code & 3) == 3 && !(code & 96)) {
        // A release that does not say which button: the last pressed.
        mouseReport(lastLegacyButton, x, y, true, events);
    } else {
        if (!(code & 96)) lastLegacyButton = code & 3;
        mouseReport(code, x, y, false, events);
    }
    return Match::Complete;
}

size_t InputDecoder::decodeEscape(std::vector<InputEvent>& events) {
    if (held.size() == 1) return 0;
    size_t used = 0;
    Match match = decodeSequence(events, &used);
    if (match == Match::Partial) {
        // No terminal sends this much: drop it whole.
        return held.size() <= kLongestSequence ? 0 : held.size();
    }
    if (match == Match::Invalid) typed(kEsc, events);
    return used;
}

size_t InputDecoder::decodeCharacter(std::vector<InputEvent>& events) {
    uint8_t first = static_cast<uint8_t>(held[0]);
    if (!utf8 || first < 0x80) {
        typed(first, events);
        return 1;
    }
    Utf8Char c = decodeUtf8(reinterpret_cast<const uint8_t*>(held.data()), held.size());
    switch (c.kind) {
    case Utf8Char::Kind::CutShort: return 0;
    // A byte that begins no character is a key, as without UTF-8.
    case Utf8Char::Kind::Stray: typed(first, events); return 1;
    // A broken character: dropped.
    case Utf8Char::Kind::Malformed: return c.length;
    case Utf8Char::Kind::Character: break;
    }
    int byte = cp437FromUnicode(c.code);
    if (byte >= 0) typed(static_cast<uint8_t>(byte), events);
    return c.length;
}

void InputDecoder::feed(const uint8_t* bytes, size_t size, std::vector<InputEvent>& events) {
    for (size_t n = 0; n < size; ++n) {
        held += static_cast<char>(bytes[n]);
        while (!held.empty()) {
            bool escape = static_cast<uint8_t>(held[0]) == kEsc;
            size_t used = escape ? decodeEscape(events) : decodeCharacter(events);
            if (used == 0) break;
            held.erase(0, used);
        }
    }
}

void InputDecoder::flush(std::vector<InputEvent>& events) {
    if (held.empty()) return;
    std::string rest;
    rest.swap(held);
    if (static_cast<uint8_t>(rest[0]) == kEsc) {
        // A lone Esc, or Esc and what was typed straight after it.
        typed(kEsc, events);
        rest.erase(0, 1);
        feed(reinterpret_cast<const uint8_t*>(rest.data()), rest.size(), events);
        // What is left now cannot grow: nothing more is coming.
        if (!held.empty() && static_cast<uint8_t>(held[0]) != kEsc) held.clear();
        if (!held.empty()) flush(events);
    } else {
        held.clear();  // a character cut short
    }
}

}  // namespace pc::term
