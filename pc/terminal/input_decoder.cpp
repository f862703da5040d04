#include "pc/terminal/input_decoder.h"

#include <cstdio>

#include "pc/shared/cp437.h"
#include "pc/shared/pc_keys.h"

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

// Bytes a UTF-8 sequence starting with `lead` has, or 0 if it starts none.
size_t utf8Length(uint8_t lead) {
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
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
    uint8_t second = static_cast<uint8_t>(held[1]);
    if (second != '[' && second != 'O') {
        // Esc and a letter or digit is how a terminal sends it with Alt.
        uint8_t alt = altKeyCode(static_cast<char>(second));
        if (alt == 0) {
            *used = 1;
            return Match::Invalid;
        }
        *used = 2;
        events.push_back(InputEvent::extended(alt));
        return Match::Complete;
    }
    // The parameter bytes, then intermediates, then the final byte.
    size_t i = 2;
    if (second == '[' && held.size() > 2 && held[2] == '[') {
        // The Linux console's F1-F5: Esc [ [ A to Esc [ [ E.
        if (held.size() < 4) return Match::Partial;
        char letter = held[3];
        *used = 4;
        const KeyRow* key = findKeyRow(
            [&](const KeyRow& row) { return row.console != 0 && row.console == letter; });
        if (key != nullptr) events.push_back(InputEvent::extended(key->plain));
        return Match::Complete;
    }
    if (second == '[' && held.size() > 2 && held[2] == 'M') {
        // A legacy mouse report: three bytes, each offset by 32.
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
    while (i < held.size() && held[i] >= 0x30 && held[i] <= 0x3F) ++i;
    size_t paramsEnd = i;
    while (i < held.size() && held[i] >= 0x20 && held[i] <= 0x2F) ++i;
    if (i >= held.size()) return Match::Partial;
    uint8_t final = static_cast<uint8_t>(held[i]);
    if (final < 0x40 || final > 0x7E) {
        // Broken off: drop what came so far, and decode the byte anew.
        *used = i;
        return Match::Complete;
    }
    *used = i + 1;
    std::string paramText = held.substr(2, paramsEnd - 2);
    bool privateMarker = !paramText.empty() && (paramText[0] == '<' || paramText[0] == '>' ||
                                                paramText[0] == '=' || paramText[0] == '?');
    std::vector<int> params = parameters(paramText);
    if (second == '[' && !paramText.empty() && paramText[0] == '<' &&
        (final == 'M' || final == 'm') && paramsEnd == i) {
        if (params.size() >= 3) mouseReport(params[0], params[1], params[2], final == 'm', events);
        return Match::Complete;
    }
    if (privateMarker || paramsEnd != i) return Match::Complete;
    int modifier = params.size() >= 2 ? params[1] : 1;
    if (second == 'O') {
        // Keypad keys in application mode, and the cursor and F1-F4 keys.
        if (final >= 'p' && final <= 'y') {
            events.push_back(InputEvent::key(static_cast<uint8_t>('0' + final - 'p')));
            return Match::Complete;
        }
        switch (final) {
        case 'M': events.push_back(InputEvent::key(0x0D)); return Match::Complete;
        case 'k': events.push_back(InputEvent::key('+')); return Match::Complete;
        case 'm': events.push_back(InputEvent::key('-')); return Match::Complete;
        case 'j': events.push_back(InputEvent::key('*')); return Match::Complete;
        case 'o': events.push_back(InputEvent::key('/')); return Match::Complete;
        case 'n': events.push_back(InputEvent::key('.')); return Match::Complete;
        default: break;
        }
        if (!params.empty()) modifier = params.back();
    }
    if (final >= 'a' && final <= 'd' && params.empty()) {
        // rxvt's Shift (CSI) and Ctrl (SS3) arrows: the letters in lower case.
        const KeyRow* arrow = letterKey(static_cast<uint8_t>(final - 'a' + 'A'));
        if (arrow != nullptr) events.push_back(withModifiers(*arrow, second == '[' ? 2 : 5));
        return Match::Complete;
    }
    const KeyRow* key = nullptr;
    if (final == '~' && second == '[') {
        if (!params.empty()) key = tildeKey(params[0]);
    } else {
        key = letterKey(final);
    }
    if (key != nullptr) events.push_back(withModifiers(*key, modifier));
    return Match::Complete;
}

void InputDecoder::feed(const uint8_t* bytes, size_t size, std::vector<InputEvent>& events) {
    for (size_t n = 0; n < size; ++n) {
        held += static_cast<char>(bytes[n]);
        while (!held.empty()) {
            uint8_t first = static_cast<uint8_t>(held[0]);
            if (first == kEsc) {
                if (held.size() == 1) break;
                size_t used = 0;
                Match match = decodeSequence(events, &used);
                if (match == Match::Partial) {
                    if (held.size() <= kLongestSequence) break;
                    // No terminal sends this much: drop it whole.
                    held.clear();
                    break;
                }
                if (match == Match::Invalid) typed(kEsc, events);
                held.erase(0, used);
                continue;
            }
            size_t length = utf8 ? utf8Length(first) : 0;
            if (length == 0) {
                typed(first, events);
                held.erase(0, 1);
                continue;
            }
            // A character typed in UTF-8: its code page 437 byte, if any.
            size_t have = 1;
            while (have < held.size() && have < length &&
                   (static_cast<uint8_t>(held[have]) & 0xC0) == 0x80) {
                ++have;
            }
            if (have < length && have == held.size()) break;
            if (have < length) {
                held.erase(0, have);  // a broken character: dropped
                continue;
            }
            char32_t code = first & (0xFF >> (length + 1));
            for (size_t k = 1; k < length; ++k)
                code = code << 6 | (static_cast<uint8_t>(held[k]) & 0x3F);
            int byte = cp437FromUnicode(code);
            if (byte >= 0) typed(static_cast<uint8_t>(byte), events);
            held.erase(0, length);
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
