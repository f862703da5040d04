#include "pc/terminal/display.h"

#include "pc/shared/cp437.h"

namespace pc::term {

void Display::setSize(int newRows, int newCols) {
    rows = newRows < kPageRows ? newRows : kPageRows;
    cols = newCols < kPageColumns ? newCols : kPageColumns;
    if (rows < 0) rows = 0;
    if (cols < 0) cols = 0;
    terminalRows = newRows > rows ? newRows : rows;
    terminalCols = newCols > cols ? newCols : cols;
    invalidate();
}

void Display::invalidate() {
    shown.fill(-1);
    cleared = false;
    styleKnown = false;
    lineDrawing = Known::No;
    cursorKnown = false;
    here = Spot{};
}

void Display::restore(const Pen& p) {
    style = p.style;
    styleKnown = p.styleKnown;
    lineDrawing = p.lineDrawing;
}

void Display::putLineDrawing(std::string& out, bool on) {
    Known wanted = on ? Known::On : Known::Off;
    if (lineDrawing == wanted) return;
    out += on ? codes.enterLineDrawing : codes.leaveLineDrawing;
    lineDrawing = wanted;
}

void Display::putStyle(std::string& out, const CellStyle& wanted) {
    if (styleKnown && wanted == style) return;
    // Modes and colours are added on top of the current ones; only one that
    // has to go (or a colour back to the default) needs the reset first.
    bool adds = styleKnown && (wanted.bold || !style.bold) && (wanted.blink || !style.blink) &&
                (wanted.underline || !style.underline) && (wanted.reverse || !style.reverse) &&
                (wanted.foreground >= 0 || style.foreground < 0) &&
                (wanted.background >= 0 || style.background < 0);
    if (!adds) {
        out += codes.resetStyle;
        // Resetting the style may leave the line-drawing set too.
        lineDrawing = Known::No;
        style = CellStyle{};
    }
    if (wanted.bold && !style.bold) out += codes.bold;
    if (wanted.blink && !style.blink) out += codes.blink;
    if (wanted.underline && !style.underline) out += codes.underline;
    if (wanted.reverse && !style.reverse) out += codes.reverse;
    if (wanted.foreground >= 0 && wanted.foreground != style.foreground) {
        out += codes.foreground(wanted.foreground);
    }
    if (wanted.background >= 0 && wanted.background != style.background) {
        out += codes.background(wanted.background);
    }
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
    char drawn = fallback.lineDrawing != 0
                     ? codes.lineDrawing[static_cast<unsigned char>(fallback.lineDrawing)]
                     : 0;
    if (drawn != 0) {
        putLineDrawing(out, true);
        out += drawn;
    } else {
        if (lineDrawing != Known::Off && !codes.leaveLineDrawing.empty())
            putLineDrawing(out, false);
        out += fallback.ascii;
    }
}

bool Display::blankIn(uint16_t cell, CellStyle* drawn) const {
    CellStyle cellStyle = styleFor(static_cast<uint8_t>(cell >> 8), codes.depth);
    if (cellStyle.invisible) {
        *drawn = CellStyle{};
        return true;
    }
    *drawn = cellStyle;
    uint8_t character = static_cast<uint8_t>(cell);
    return character == 0x20 || character == 0x00;
}

Display::Spot Display::afterWriting(int row, int col) const {
    // In the last column the cursor either waits to wrap or has wrapped
    // already, as the terminal does it: only an absolute move is sure.
    if (col + 1 >= terminalCols) return Spot{};
    return Spot{row, col + 1};
}

Display::Spot Display::nextChange(const PageImage& page, int row, int col, bool later) const {
    for (int r = row; r < rows; ++r) {
        for (int c = r == row ? col : 0; c < cols; ++c) {
            if (changed(page, r * kPageColumns + c)) return Spot{r, c};
        }
        if (!later) break;
    }
    return Spot{};
}

std::vector<Display::Path> Display::pathsTo(Spot from, int row, int col) const {
    std::vector<Display::Path> paths;
    paths.reserve(6);
    paths.push_back(Path{codes.moveTo(row, col), -1});
    if (from.row < 0) return paths;
    if (from.row == row) {
        if (from.col <= col) paths.push_back(Path{std::string(), from.col});
        if (!codes.columnFormat.empty()) paths.push_back(Path{codes.toColumn(col), -1});
        paths.push_back(Path{codes.carriageReturn, 0});
    } else if (from.row == row - 1) {
        paths.push_back(Path{codes.nextLine, 0});
    }
    if (from.row < row && from.col == col) {
        if (!codes.downFormat.empty()) paths.push_back(Path{codes.down(row - from.row), -1});
        if (!codes.rowFormat.empty()) paths.push_back(Path{codes.toRow(row), -1});
    }
    return paths;
}

bool Display::along(std::string& out, const PageImage& page, int row, int from, int to,
                    size_t budget) {
    if (from == to) return true;
    std::string move = codes.forward(to - from);
    size_t limit = !move.empty() && move.size() < budget ? move.size() : budget;
    // Text changes in runs with a few unchanged cells between (a letter that
    // happens to match, the space between words); writing those cells again
    // can be shorter than moving the cursor over them.
    Pen before = pen();
    std::string bridge;
    bool bridged = true;
    for (int c = from; c < to && bridged; ++c) {
        int index = row * kPageColumns + c;
        if (changed(page, index)) bridged = false;
        putCell(bridge, page.cells[index]);
        if (bridge.size() >= limit) bridged = false;
    }
    if (bridged) {
        out += bridge;
        return true;
    }
    restore(before);
    if (move.empty() || move.size() >= budget) return false;
    out += move;
    return true;
}

void Display::reach(std::string& out, const PageImage& page, int row, int col) {
    if (here.row == row && here.col == col) return;
    std::vector<Path> paths = pathsTo(here, row, col);
    std::string best = paths[0].prefix;
    Pen start = pen();
    Pen bestPen = start;
    for (size_t i = 1; i < paths.size(); ++i) {
        const Path& path = paths[i];
        if (path.prefix.size() >= best.size()) continue;
        std::string candidate = path.prefix;
        if (path.alongFrom >= 0 &&
            !along(candidate, page, row, path.alongFrom, col, best.size() - candidate.size())) {
            restore(start);
            continue;
        }
        if (candidate.size() < best.size()) {
            best = candidate;
            bestPen = pen();
        }
        restore(start);
    }
    out += best;
    restore(bestPen);
    here = Spot{row, col};
}

size_t Display::moveCost(Spot from, Spot to) const {
    if (to.row < 0 || (from.row == to.row && from.col == to.col)) return 0;
    size_t best = ~size_t{0};
    for (const Path& path : pathsTo(from, to.row, to.col)) {
        size_t cost = path.prefix.size();
        if (path.alongFrom >= 0 && path.alongFrom < to.col) {
            size_t cells = static_cast<size_t>(to.col - path.alongFrom);
            size_t move = codes.forward(to.col - path.alongFrom).size();
            cost += move == 0 || cells < move ? cells : move;
        }
        if (cost < best) best = cost;
    }
    return best;
}

bool Display::eraseBlanks(std::string& out, const PageImage& page, int row, int col, int* next) {
    CellStyle blank;
    if (!blankIn(page.cells[row * kPageColumns + col], &blank)) return false;
    // An erase gives the cells the current colours where the terminal has
    // background colour erase, the default colours where it has not, and
    // never a mode: only blanks that look like that may be erased.
    if (blank.bold || blank.blink || blank.underline || blank.reverse) return false;
    bool defaultColours = blank.foreground < 0 && blank.background < 0;
    if (!codes.backgroundErase && !defaultColours) return false;
    int end = col;
    int lastChanged = col;
    CellStyle other;
    while (end + 1 < cols && blankIn(page.cells[row * kPageColumns + end + 1], &other) &&
           other == blank) {
        ++end;
        if (changed(page, row * kPageColumns + end)) lastChanged = end;
    }
    // Past the page the terminal keeps the default colours it was cleared to.
    bool toRowEnd = end == cols - 1 && (cols == terminalCols || defaultColours);
    std::string erase;
    int last = lastChanged;
    if (toRowEnd && !codes.eraseLine.empty()) {
        erase = codes.eraseLine;
        last = end;
    } else if (!codes.eraseFormat.empty()) {
        erase = codes.eraseCharacters(lastChanged - col + 1);
    } else {
        return false;
    }
    // Erasing leaves the cursor where it was; writing moves it past the
    // blanks, nearer the next change. So an erase longer than the blanks
    // only wins where the move after writing is dearer: from the terminal's
    // last column (where the cursor is lost), and seldom otherwise (a move
    // straight down), which is not worth counting for every blank.
    int blanks = lastChanged - col + 1;
    Spot afterBlanks = afterWriting(row, lastChanged);
    if (erase.size() > static_cast<size_t>(blanks) && afterBlanks.row >= 0) return false;
    Spot following = nextChange(page, row, last + 1, true);
    size_t eraseCost = erase.size() + moveCost(Spot{row, col}, following);
    size_t writeCost = static_cast<size_t>(blanks) + moveCost(afterBlanks, following);
    // The last cell of a terminal that scrolls when it is written can only
    // be erased.
    if (scrollsWhenWritten(row, lastChanged)) writeCost = ~size_t{0};
    if (eraseCost >= writeCost) return false;
    reach(out, page, row, col);
    putStyle(out, blank);
    out += erase;
    for (int c = col; c <= last; ++c)
        shown[row * kPageColumns + c] = page.cells[row * kPageColumns + c];
    *next = last + 1;
    return true;
}

void Display::drawRow(std::string& out, const PageImage& page, int row) {
    int col = nextChange(page, row, 0, false).col;
    while (col >= 0) {
        int index = row * kPageColumns + col;
        if (!eraseBlanks(out, page, row, col, &col)) {
            shown[index] = page.cells[index];
            // Writing it would scroll the page away: the cell stays as it was.
            if (scrollsWhenWritten(row, col)) break;
            reach(out, page, row, col);
            putCell(out, page.cells[index]);
            here = afterWriting(row, col);
            ++col;
        }
        col = nextChange(page, row, col, false).col;
    }
}

void Display::putCursor(std::string& out, const PageImage& page) {
    CursorShape wanted = page.cursor;
    if (page.cursorRow < 0 || page.cursorRow >= rows || page.cursorCol < 0 ||
        page.cursorCol >= cols) {
        wanted = CursorShape::Hidden;
    }
    if (wanted == CursorShape::Hidden) {
        if (!cursorKnown || cursor != CursorShape::Hidden) out += codes.hideCursor;
    } else {
        reach(out, page, page.cursorRow, page.cursorCol);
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
        // Clearing homes the cursor.
        here = codes.clearScreen.empty() ? Spot{} : Spot{0, 0};
    }
    for (int row = 0; row < rows; ++row) drawRow(out, page, row);
    putCursor(out, page);
    return out;
}

}  // namespace pc::term
