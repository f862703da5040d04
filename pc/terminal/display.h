// The text page as the terminal should show it, and the bytes that bring the
// terminal there from what it showed last: only the cells that changed, each
// as its glyph in its colours, then the cursor. Each choice (how to reach a
// change, whether to erase blanks or write them, which style codes to send)
// is the shortest the terminal's own strings allow.
#ifndef PC_TERMINAL_DISPLAY_H
#define PC_TERMINAL_DISPLAY_H

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "pc/shared/cursor_shape.h"
#include "pc/shared/text_page.h"
#include "pc/terminal/cell_style.h"
#include "pc/terminal/terminal_codes.h"

namespace pc::term {

struct PageImage {
    PageCells cells{};
    CursorShape cursor = CursorShape::Hidden;
    int cursorRow = 0;
    int cursorCol = 0;
};

class Display {
public:
    Display(const TerminalCodes& codes, bool utf8) : codes(codes), utf8(utf8) { invalidate(); }

    // The terminal's size in cells; the page shows in its top left corner,
    // as much of it as fits.
    void setSize(int rows, int cols);
    // The terminal's contents are unknown: the next update clears it and
    // draws every cell.
    void invalidate();
    std::string update(const PageImage& page);

private:
    enum class Known { No, Off, On };
    // A cell of the terminal; row -1 when the cursor's place is not known.
    struct Spot {
        int row = -1;
        int col = -1;
    };
    // The style state that writing cells changes, kept to undo a trial.
    struct Pen {
        CellStyle style;
        bool styleKnown;
        Known lineDrawing;
    };
    // One way to reach a cell: `prefix`, then along the row from column
    // `alongFrom` (-1: the prefix alone gets there).
    struct Path {
        std::string prefix;
        int alongFrom;
    };

    void drawRow(std::string& out, const PageImage& page, int row);
    // Erases the blanks from `col` on when that is shorter than writing
    // them; the column after the erased ones in *next.
    bool eraseBlanks(std::string& out, const PageImage& page, int row, int col, int* next);
    void putCell(std::string& out, uint16_t cell);
    void putStyle(std::string& out, const CellStyle& style);
    void putLineDrawing(std::string& out, bool on);
    void putCursor(std::string& out, const PageImage& page);
    // Brings the terminal's cursor to `row`, `col` by the shortest of the
    // paths below.
    void reach(std::string& out, const PageImage& page, int row, int col);
    std::vector<Path> pathsTo(Spot from, int row, int col) const;
    // Appends the shorter of a forward move and writing again the unchanged
    // cells between; false when neither is possible within `budget` bytes.
    bool along(std::string& out, const PageImage& page, int row, int from, int to, size_t budget);
    // The bytes reach() would send, counting a rewritten cell as one byte.
    size_t moveCost(Spot from, Spot to) const;
    // The first changed cell at or after `col` of `row`, on later rows
    // too when `later`; row -1 when there is none.
    Spot nextChange(const PageImage& page, int row, int col, bool later) const;
    bool changed(const PageImage& page, int index) const {
        return shown[index] != page.cells[index];
    }
    // Whether `cell` shows nothing, and in which style when it does.
    bool blankIn(uint16_t cell, CellStyle* drawn) const;
    // What the cursor does after writing a cell in `col` of `row`.
    Spot afterWriting(int row, int col) const;
    // Writing the terminal's bottom right cell would scroll it.
    bool scrollsWhenWritten(int row, int col) const {
        return codes.lastCellScrolls && row == terminalRows - 1 && col == terminalCols - 1;
    }
    Pen pen() const { return Pen{style, styleKnown, lineDrawing}; }
    void restore(const Pen& p);

    const TerminalCodes& codes;
    bool utf8;
    int rows = kPageRows;
    int cols = kPageColumns;
    int terminalRows = kPageRows;
    int terminalCols = kPageColumns;
    bool cleared = false;
    // What each cell shows, or -1 when that is unknown.
    std::array<int32_t, kPageColumns * kPageRows> shown{};
    bool styleKnown = false;
    CellStyle style;
    Known lineDrawing = Known::No;
    // Where the terminal's cursor is, kept from one update to the next:
    // nothing else moves it while the page is shown (what may, such as a
    // resume, invalidates first).
    Spot here;
    bool cursorKnown = false;
    CursorShape cursor = CursorShape::Hidden;
};

}  // namespace pc::term

#endif
