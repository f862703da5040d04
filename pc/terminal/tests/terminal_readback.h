// A libvterm terminal that a display's bytes are fed to, held to what real
// terminals do, and the first cell where it shows other than a page.
#ifndef PC_TERMINAL_TESTS_TERMINAL_READBACK_H
#define PC_TERMINAL_TESTS_TERMINAL_READBACK_H

#include <vterm.h>

#include <string>

#include "pc/shared/cp437.h"
#include "pc/terminal/display.h"

namespace pc::term {

constexpr int kCells = kPageColumns * kPageRows;

// A terminal of the given size, held to what real terminals differ in where
// libvterm does one thing. Without background colour erase a terminal
// erases to its default colours, where libvterm always uses the current
// ones; whether erased cells take bold, underline, reverse or blink differs
// too: so every erase is checked to happen in colours and modes that give
// the same cells either way. And a terminal that wraps as soon as its last
// column is written (no xenl) does so here too, where libvterm waits for
// the next character. A terminal whose clear is a form feed clears on it.
class Terminal {
public:
    Terminal(int rows, int cols, const TerminalCodes& codes)
        : vt(vterm_new(rows, cols)),
          cols(cols),
          backgroundErase(codes.backgroundErase),
          wrapsAtOnce(codes.lastCellScrolls),
          formFeedClears(codes.clearScreen == "\f") {
        vterm_set_utf8(vt, 1);
        screen = vterm_obtain_screen(vt);
        vterm_screen_reset(screen, 1);
    }
    ~Terminal() { vterm_free(vt); }
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;

    void feed(const std::string& bytes) {
        for (size_t at = 0; at < bytes.size();) {
            size_t length = tokenLength(bytes, at);
            std::string token = bytes.substr(at, length);
            at += length;
            bool printable = static_cast<unsigned char>(token[0]) >= 0x20 && token[0] != 0x7F;
            char last = token.back();
            if (token.size() > 2 && token[0] == '\x1b' && token[1] == '[' &&
                (last == 'X' || last == 'K' || last == 'J')) {
                if (penHasModes()) problems += "an erase with modes on; ";
                if (!backgroundErase && penHasColour()) {
                    problems += "an erase in colours on a terminal without bce; ";
                }
            }
            // libvterm takes a form feed for a line feed; the terminals whose
            // clear it is clear the screen and home the cursor.
            if (token == "\f" && formFeedClears) token = "\x1b[H\x1b[2J";
            VTermPos before = cursor();
            write(token);
            VTermPos after = cursor();
            if (wrapsAtOnce && printable && before.col == cols - 1 && after.col == cols - 1 &&
                before.row == after.row) {
                write("\r\n");
            }
        }
    }

    VTermScreenCell cell(int row, int col) const {
        VTermScreenCell c;
        vterm_screen_get_cell(screen, VTermPos{row, col}, &c);
        return c;
    }
    // What the terminal was asked to do that real terminals would do
    // otherwise; "" when nothing.
    const std::string& problem() const { return problems; }
    VTermPos cursor() const {
        VTermPos pos;
        vterm_state_get_cursorpos(vterm_obtain_state(vt), &pos);
        return pos;
    }

private:
    // One control, escape sequence or character of `bytes` from `at`.
    static size_t tokenLength(const std::string& bytes, size_t at) {
        unsigned char first = static_cast<unsigned char>(bytes[at]);
        size_t end = at + 1;
        if (first == 0x1B && end < bytes.size()) {
            if (bytes[end] == '[') {
                ++end;
                while (end < bytes.size() && (bytes[end] < 0x40 || bytes[end] > 0x7E)) ++end;
                ++end;
            } else {
                end += bytes[end] == '(' || bytes[end] == ')' ? 2 : 1;
            }
        } else if (first >= 0xC0) {
            while (end < bytes.size() && (static_cast<unsigned char>(bytes[end]) & 0xC0) == 0x80) {
                ++end;
            }
        }
        return (end < bytes.size() ? end : bytes.size()) - at;
    }
    void write(const std::string& bytes) { vterm_input_write(vt, bytes.data(), bytes.size()); }
    bool penHasColour() const {
        VTermState* state = vterm_obtain_state(vt);
        VTermValue fg, bg;
        vterm_state_get_penattr(state, VTERM_ATTR_FOREGROUND, &fg);
        vterm_state_get_penattr(state, VTERM_ATTR_BACKGROUND, &bg);
        return !VTERM_COLOR_IS_DEFAULT_FG(&fg.color) || !VTERM_COLOR_IS_DEFAULT_BG(&bg.color);
    }
    bool penHasModes() const {
        VTermState* state = vterm_obtain_state(vt);
        for (VTermAttr attr :
             {VTERM_ATTR_BOLD, VTERM_ATTR_UNDERLINE, VTERM_ATTR_REVERSE, VTERM_ATTR_BLINK}) {
            VTermValue value;
            vterm_state_get_penattr(state, attr, &value);
            if ((attr == VTERM_ATTR_UNDERLINE ? value.number : value.boolean) != 0) return true;
        }
        return false;
    }

    VTerm* vt;
    VTermScreen* screen;
    int cols;
    bool backgroundErase;
    bool wrapsAtOnce;
    bool formFeedClears;
    std::string problems;
};

inline int indexed(const VTermColor& colour) {
    return VTERM_COLOR_IS_INDEXED(&colour) ? colour.indexed.idx : -1;
}

inline std::string describe(const VTermScreenCell& c) {
    return "U+" + std::to_string(c.chars[0] == 0 ? U' ' : c.chars[0]) + " fg " +
           std::to_string(indexed(c.fg)) + " bg " + std::to_string(indexed(c.bg)) +
           (c.attrs.bold ? " bold" : "") + (c.attrs.underline ? " underline" : "") +
           (c.attrs.reverse ? " reverse" : "") + (c.attrs.blink ? " blink" : "");
}

// The first cell the terminal shows other than `page` says, or "". Past the
// page, the terminal keeps the default blanks it was cleared to.
inline std::string differenceFrom(const Terminal& terminal, const PageImage& page,
                                  const TerminalCodes& codes, int rows, int cols) {
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < cols; ++col) {
            VTermScreenCell shown = terminal.cell(row, col);
            char32_t glyph = U' ';
            CellStyle style;
            bool onPage = row < kPageRows && col < kPageColumns;
            if (onPage) {
                uint16_t cell = page.cells[row * kPageColumns + col];
                style = styleFor(static_cast<uint8_t>(cell >> 8), codes.depth);
                if (style.invisible) {
                    style = CellStyle{};
                } else {
                    glyph = cp437ToUnicode(static_cast<uint8_t>(cell));
                }
                // A mode the terminal does not have cannot show.
                style.bold = style.bold && !codes.bold.empty();
                style.blink = style.blink && !codes.blink.empty();
                style.underline = style.underline && !codes.underline.empty();
                style.reverse = style.reverse && !codes.reverse.empty();
                // The cell that would scroll the page when written is only
                // right when an erase can make it so.
                bool lastCell = row == rows - 1 && col == cols - 1;
                bool erasable =
                    glyph == U' ' && !style.bold && !style.blink && !style.underline &&
                    !style.reverse &&
                    (codes.backgroundErase || (style.foreground < 0 && style.background < 0));
                if (codes.lastCellScrolls && lastCell && !erasable) continue;
            }
            bool same = (shown.chars[0] == 0 ? U' ' : shown.chars[0]) == glyph &&
                        indexed(shown.fg) == style.foreground &&
                        indexed(shown.bg) == style.background &&
                        (shown.attrs.bold != 0) == style.bold &&
                        (shown.attrs.underline != 0) == style.underline &&
                        (shown.attrs.reverse != 0) == style.reverse &&
                        (shown.attrs.blink != 0) == style.blink;
            if (!same) {
                return "row " + std::to_string(row) + ", column " + std::to_string(col) +
                       ": shows " + describe(shown) + ", wanted U+" + std::to_string(glyph);
            }
        }
    }
    return "";
}

}  // namespace pc::term

#endif
