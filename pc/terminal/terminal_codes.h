// What a terminal understands, read once from its terminfo entry: the
// strings that address the cursor, set colours and modes, and its
// line-drawing set. Nothing here touches a terminal.
#ifndef PC_TERMINAL_TERMINAL_CODES_H
#define PC_TERMINAL_TERMINAL_CODES_H

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "pc/terminal/cell_style.h"

namespace pc::term {

struct TerminalCodes {
    // Reads the entry of `termName`; false with *why set when there is none
    // or it cannot address the cursor (a dumb terminal).
    static bool load(const char* termName, TerminalCodes* codes, std::string* why);

    std::string moveTo(int row, int col) const;
    // The relative moves and erases; each "" where the terminal has none.
    std::string forward(int count) const;
    std::string down(int rows) const;
    std::string toColumn(int col) const;
    std::string toRow(int row) const;
    std::string eraseCharacters(int count) const;
    std::string foreground(int colour) const;
    std::string background(int colour) const;
    // DECSCUSR-style shape: 2 a steady block, 4 a steady underline.
    std::string cursorShape(int shape) const;
    bool hasCursorShapes() const { return !shapeFormat.empty(); }

    ColourDepth depth = ColourDepth::None;
    // Writing the last cell of the last row would scroll the screen.
    bool lastCellScrolls = false;
    // Erasing fills with the current background; without it, with the
    // terminal's default colours.
    bool backgroundErase = false;

    std::string clearScreen;
    std::string resetStyle;
    std::string bold;
    std::string blink;
    std::string underline;
    std::string reverse;
    std::string hideCursor;
    std::string showCursor;
    // A very visible cursor: on the Linux console, a block.
    std::string showBlockCursor;
    std::string enterAlternate;
    std::string leaveAlternate;
    std::string enableLineDrawing;
    std::string enterLineDrawing;
    std::string leaveLineDrawing;
    std::string resetCursorShape;
    std::string carriageReturn;
    // To the start of the next row: ESC E where the entry gives that as
    // nel, else CR LF.
    std::string nextLine;
    std::string eraseLine;
    // The sequences its keys send, with the PC scan code of each.
    std::vector<std::pair<std::string, uint8_t>> keys;
    // The terminal's character for each VT100 line-drawing key; 0 for none.
    char lineDrawing[128] = {};

    std::string cupFormat;
    std::string foregroundFormat;
    std::string backgroundFormat;
    std::string shapeFormat;
    std::string forwardOne;
    std::string forwardFormat;
    std::string downFormat;
    std::string columnFormat;
    std::string rowFormat;
    std::string eraseFormat;

private:
    // The moves and erases within an 80 x 25 page, each formatted when first
    // asked for and kept: a page turn asks for hundreds to find the
    // shortest, and the same ones again on the next.
    struct Formatted {
        std::vector<std::string> text;
        std::vector<bool> known;
        void resize(size_t n) {
            text.assign(n, std::string());
            known.assign(n, false);
        }
    };
    static std::string lookUp(Formatted& table, size_t n, const std::string& pattern, int a,
                              int b = 0);
    void sizeTables();
    mutable Formatted cupTable;
    mutable Formatted forwardTable;
    mutable Formatted downTable;
    mutable Formatted columnTable;
    mutable Formatted rowTable;
    mutable Formatted eraseTable;
};

// A terminfo string without its padding delays ($<5>), which no terminal
// emulator needs and which would otherwise be sent as text.
std::string withoutPadding(const char* capability);

}  // namespace pc::term

#endif
