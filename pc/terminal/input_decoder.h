// Turns the bytes a terminal sends into what a PC keyboard and mouse would
// have produced: DOS key bytes, extended keys (00h + scan code), and mouse
// motion, presses and releases from SGR (and legacy X10) mouse reports.
//
// It is pure: bytes in, events out, no clock. A sequence cut short stays
// pending until more bytes arrive or the caller decides, after a short
// silence, that it was typed by hand (flush), which is how a lone Esc is told
// from the start of a function key.
#ifndef PC_TERMINAL_INPUT_DECODER_H
#define PC_TERMINAL_INPUT_DECODER_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace pc::term {

struct InputEvent {
    enum class Kind { Key, ExtendedKey, MouseMove, MousePress, MouseRelease };
    Kind kind = Kind::Key;
    // Key: the DOS byte. ExtendedKey: the scan code that follows 00h.
    uint8_t code = 0;
    // Mouse events: the cell, 0-based, and the driver's button number
    // (0 left, 1 right, 2 middle).
    int col = 0;
    int row = 0;
    int button = 0;

    bool operator==(const InputEvent& o) const {
        return kind == o.kind && code == o.code && col == o.col && row == o.row &&
               button == o.button;
    }
    static InputEvent key(uint8_t code) { return {Kind::Key, code, 0, 0, 0}; }
    static InputEvent extended(uint8_t scan) { return {Kind::ExtendedKey, scan, 0, 0, 0}; }
    static InputEvent mouse(Kind kind, int col, int row, int button = 0) {
        return {kind, 0, col, row, button};
    }
};

std::string describe(const InputEvent& event);

class InputDecoder {
public:
    // `utf8`: characters typed beyond ASCII arrive in UTF-8 and are turned
    // into their code page 437 bytes; otherwise every byte is a key.
    explicit InputDecoder(bool utf8 = true) : utf8(utf8) {}

    // Decodes `size` more bytes, appending whole events to `events`.
    void feed(const uint8_t* bytes, size_t size, std::vector<InputEvent>& events);
    void feed(const std::string& bytes, std::vector<InputEvent>& events) {
        feed(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), events);
    }
    // A sequence this terminal sends for a key (from its terminfo entry),
    // known beside the usual ones. Only sequences that start with Esc and
    // fit kLongestSequence are taken.
    void addKey(const std::string& sequence, InputEvent event);

    // Bytes that might still grow into a sequence.
    bool pending() const { return !held.empty(); }
    // No more bytes came: what is held was typed as keys (a lone Esc, or Esc
    // followed by the characters typed after it).
    void flush(std::vector<InputEvent>& events);

    // The longest sequence kept waiting; anything longer is dropped.
    static constexpr size_t kLongestSequence = 32;

private:
    enum class Match { Complete, Partial, Invalid };
    // What held begins with, an Esc or a character typed, as events: the
    // bytes it took, or 0 while it may still grow.
    size_t decodeEscape(std::vector<InputEvent>& events);
    size_t decodeCharacter(std::vector<InputEvent>& events);
    // What starts with Esc, held[0], and a byte more: each kind of
    // sequence below, or CSI and SS3 keys and SGR mouse reports.
    Match decodeSequence(std::vector<InputEvent>& events, size_t* used);
    void typed(uint8_t byte, std::vector<InputEvent>& events);

    // A terminal's own key sequences, tried before the usual decoding.
    Match decodeTerminalKey(std::vector<InputEvent>& events, size_t* used) const;
    // Esc and a letter or digit: the key with Alt.
    Match decodeAltKey(std::vector<InputEvent>& events, size_t* used) const;
    // Esc [ [ and a letter: the Linux console's F1-F5.
    Match decodeLinuxConsoleKey(std::vector<InputEvent>& events, size_t* used) const;
    // Esc [ M and three bytes: an X10 mouse report.
    Match decodeX10Mouse(std::vector<InputEvent>& events, size_t* used);

    bool utf8;
    std::vector<std::pair<std::string, InputEvent>> terminalKeys;
    std::string held;
    int lastLegacyButton = 0;
};

}  // namespace pc::term

#endif
