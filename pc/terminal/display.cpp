#include "pc/terminal/display.h"

#include "pc/shared/cp437.h"

namespace pc::term {

void Display::setSize(int newRows, int newCols) {
    rows = newRows < kPageRows ? newRows : kPageRows;
    cols = newCols < kPageColumns ? newCols : kPageColumns;
    if (rows < 0) rows = 0;
    if (cols < 0) cols = 0;
    invalidate();
}

void Display::invalidate() {
    shown.fill(-1);
    cleared = false;
    styleKnown = false;
    lineDrawing = Known::No;
    cursorKnown = false;
}

void Display::putLineDrawing(std::string& out, bool on) {
    Known wanted = on ? Known::On : Known::Off;
    if (lineDrawing == wanted) return;
    out += on ? codes.enterLineDrawing : codes.leaveLineDrawing;
    lineDrawing = wanted;
}

void Display::putStyle(std::string& out, const CellStyle& wanted) {
    if (styleKnown && wanted == style) return;
    out += codes.resetStyle;
    // Resetting the style may leave the line-drawing set too.
    lineDrawing = Known::No;
    if (wanted.bold) out += codes.bold;
    if (wanted.blink) out += codes.blink;
    if (wanted.underline) out += codes.underline;
    if (wanted.reverse) out += codes.reverse;
    if (wanted.foreground >= 0) out += codes.foreground(wanted.foreground);
    if (wanted.background >= 0) out += codes.background(wanted.background);
    style = wanted;
    styleKnown = true;
}

void Display::putCell(std::string& out, uint16_t cell) {
    uint8_t character = static_cast<uint8_t>(cell);
    CellStyle cellStyle = styleFor(static_cast<uint8_t>(cell >> 8), codes.depth);
    if (cellStyle.invisible) {
        // An invisible cell is a blank in the normal style, so nothing of
        // its character can be seen or copied.
        putStyle(out, CellStyle{});
        if (!utf8) putLineDrawing(out, false);
        out += ' ';
        return;
    }
    putStyle(out, cellStyle);
    if (utf8) {
        appendUtf8(out, cp437ToUnicode(character));
        return;
    }
    Fallback fallback = cp437Fallback(character);
    char drawn = fallback.lineDrawing != 0 ? codes.lineDrawing[static_cast<unsigned char>(fallback.lineDrawing)] : 0;
    if (drawn != 0) {
        putLineDrawing(out, true);
        out += drawn;
    } else {
        if (lineDrawing != Known::Off && !codes.leaveLineDrawing.empty()) putLineDrawing(out, false);
        out += fallback.ascii;
    }
}

void Display::putCursor(std::string& out, const PageImage& page, bool cellsWritten) {
    CursorShape wanted = page.cursor;
    if (page.cursorRow < 0 || page.cursorRow >= rows || page.cursorCol < 0 || page.cursorCol >= cols) {
        wanted = CursorShape::Hidden;
    }
    bool moved = page.cursorRow != cursorRow || page.cursorCol != cursorCol;
    if (cursorKnown && wanted == cursor && (wanted == CursorShape::Hidden || (!moved && !cellsWritten))) {
        return;
    }
    if (wanted == CursorShape::Hidden) {
        out += codes.hideCursor;
    } else {
        out += codes.moveTo(page.cursorRow, page.cursorCol);
        if (!cursorKnown || cursor != wanted) {
            if (codes.hasCursorShapes()) {
                out += codes.cursorShape(wanted == CursorShape::Block ? 2 : 4);
                out += codes.showCursor;
            } else if (wanted == CursorShape::Block && !codes.showBlockCursor.empty()) {
                // Without shapes, the terminal's "very visible" cursor is
                // the nearest thing to a block (it is one on the console).
                out += codes.showCursor;
                out += codes.showBlockCursor;
            } else {
                out += codes.showCursor;
            }
        }
    }
    cursorKnown = true;
    cursor = wanted;
    cursorRow = page.cursorRow;
    cursorCol = page.cursorCol;
}

void Display::moveOrBridge(std::string& out, const PageImage& page, int row, int at, int col) {
    std::string move = codes.moveTo(row, col);
    // Text changes in runs with a few unchanged cells between (a letter that
    // happens to match, the space between words); writing those cells again
    // is shorter than moving the cursor over them.
    if (at >= 0 && col - at < kLongestBridge) {
        std::string bridge;
        CellStyle styleBefore = style;
        bool styleKnownBefore = styleKnown;
        Known lineDrawingBefore = lineDrawing;
        for (int c = at; c < col && bridge.size() < move.size(); ++c) putCell(bridge, page.cells[row * kPageColumns + c]);
        if (bridge.size() < move.size()) {
            out += bridge;
            return;
        }
        style = styleBefore;
        styleKnown = styleKnownBefore;
        lineDrawing = lineDrawingBefore;
    }
    out += move;
}

std::string Display::update(const PageImage& page) {
    std::string out;
    if (!cleared) {
        out += codes.resetStyle;
        out += codes.clearScreen;
        // Some terminals have to be told which set smacs selects.
        if (!utf8) out += codes.enableLineDrawing;
        styleKnown = false;
        lineDrawing = Known::No;
        cleared = true;
    }
    bool written = false;
    for (int row = 0; row < rows; ++row) {
        // Where the terminal's cursor is after the last cell written, or -1.
        int at = -1;
        for (int col = 0; col < cols; ++col) {
            int index = row * kPageColumns + col;
            uint16_t cell = page.cells[index];
            if (shown[index] == cell) continue;
            shown[index] = cell;
            if (codes.lastCellScrolls && row == rows - 1 && col == cols - 1) continue;
            if (at != col) moveOrBridge(out, page, row, at, col);
            putCell(out, cell);
            at = col + 1;
            written = true;
        }
    }
    putCursor(out, page, written);
    return out;
}

}  // namespace pc::term
