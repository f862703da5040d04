// The text page as the terminal should show it, and the bytes that bring the
// terminal there from what it showed last: only the cells that changed, each
// as its glyph in its colours, then the cursor.
#ifndef PC_TERMINAL_DISPLAY_H
#define PC_TERMINAL_DISPLAY_H

#include <array>
#include <cstdint>
#include <string>

#include "pc/shared/cursor_shape.h"
#include "pc/terminal/cell_style.h"
#include "pc/terminal/terminal_codes.h"

namespace pc::term {

constexpr int kPageColumns = 80;
constexpr int kPageRows = 25;

struct PageImage {
    // Character in the low byte, attribute in the high byte, row by row.
    std::array<uint16_t, kPageColumns * kPageRows> cells{};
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

    void putCell(std::string& out, uint16_t cell);
    void putStyle(std::string& out, const CellStyle& style);
    void putLineDrawing(std::string& out, bool on);
    void putCursor(std::string& out, const PageImage& page, bool cellsWritten);
    // Brings the terminal's cursor from column `at` (-1: unknown) to `col`
    // of `row`: by a move, or by writing again the unchanged cells between
    // when that is shorter.
    void moveOrBridge(std::string& out, const PageImage& page, int row, int at, int col);

    static constexpr int kLongestBridge = 12;

    const TerminalCodes& codes;
    bool utf8;
    int rows = kPageRows;
    int cols = kPageColumns;
    bool cleared = false;
    // What each cell shows, or -1 when that is unknown.
    std::array<int32_t, kPageColumns * kPageRows> shown{};
    bool styleKnown = false;
    CellStyle style;
    Known lineDrawing = Known::No;
    bool cursorKnown = false;
    CursorShape cursor = CursorShape::Hidden;
    int cursorRow = 0;
    int cursorCol = 0;
};

}  // namespace pc::term

#endif
