#include "myscr/myscr.h"

#include <new>

[[maybe_unused]] static const char kMyscrId[] = "@(#)myscr.cpp 1.00 05/22/91";

namespace {

constexpr uint8_t kVideoBios = 0x10;
constexpr int32_t kColumns = 80;
constexpr int32_t kRowBytes = 160;
constexpr int32_t kPageBytes = 4000;
// The rectangle operations stop before the 25th line.
constexpr int32_t kClipRows = 24;
constexpr uint16_t kCursorLines7To8 = 0x0708;
constexpr uint16_t kCursorOff = 0x2000;

int32_t cellOffset(int32_t col, int32_t row) { return row * kRowBytes + col * 2; }

// Calls visit(i, offset) for the cells i = 0 .. count-1 of the run that starts
// at byte `start`, leaving out every cell that is not wholly on the page. This
// is the one guard that keeps all page access inside its 4000 bytes.
template <typename Visit>
void forEachOnPage(int32_t start, int32_t count, Visit visit) {
    int32_t first = start < 0 ? -start / 2 : 0;
    int32_t end = (kPageBytes - start) / 2;
    if (end > count) end = count;
    for (int32_t i = first; i < end; ++i) visit(i, start + 2 * i);
}

// The walk of fill, setAttribute, saveRegion and restoreRegion: rows from
// `row` while height lasts and the row is above 24, and in each row the
// cells while width lasts and the column is below 80. visit(index, offset)
// gets the running number of the cell within the walk.
template <typename Visit>
void forEachClippedCell(int16_t col, int16_t row, int16_t width, int16_t height, Visit visit) {
    int32_t perRow = kColumns - col < width ? kColumns - col : width;
    if (perRow <= 0) return;
    int32_t index = 0;
    for (int32_t r = row, remaining = height; remaining > 0 && r < kClipRows; ++r, --remaining) {
        forEachOnPage(cellOffset(col, r), perRow,
                      [&](int32_t i, int32_t offset) { visit(index + i, offset); });
        index += perRow;
    }
}

}  // namespace

Screen::Screen() {
    pc::Registers regs;
    regs.setAh(0x0F);
    pc::interrupt(kVideoBios, regs);
    uint8_t mode = regs.al();
    video.segment = pc::textPageSegment(mode);
    video.offset = 0;
    showCursor();
}

Screen::~Screen() {
    if (cursorVisible == 0) showCursor();
}

void Screen::moveTo(int32_t offset) {
    position.segment = video.segment;
    position.offset = static_cast<uint16_t>(video.offset + offset);
}

void Screen::store(int32_t offset, int16_t attr, uint8_t ch) {
    moveTo(offset);
    if (attr != KEEP_ATTRIBUTE) {
        pc::pokeCell(position, static_cast<Cell>(ch | (attr & 0xFF) << 8));
    } else {
        pc::pokeByte(position, ch);
    }
}

void Screen::writeText(int16_t col, int16_t row, int16_t attr, const char* text) {
    // Byte j lands in column col + j only while that column is below 80.
    int32_t length = 0;
    while (text[length] != '\0' && length < kColumns - col) ++length;
    forEachOnPage(cellOffset(col, row), length, [&](int32_t j, int32_t offset) {
        store(offset, attr, static_cast<uint8_t>(text[j]));
    });
}

void Screen::putChar(int16_t col, int16_t row, int16_t attr, int16_t ch) {
    forEachOnPage(cellOffset(col, row), 1,
                  [&](int32_t, int32_t offset) { store(offset, attr, static_cast<uint8_t>(ch)); });
}

void Screen::fill(int16_t col, int16_t row, int16_t width, int16_t height, int16_t attr) {
    forEachClippedCell(col, row, width, height,
                       [&](int32_t, int32_t offset) { store(offset, attr, ' '); });
}

void Screen::setAttribute(int16_t col, int16_t row, int16_t width, int16_t height, int16_t attr) {
    if (attr == KEEP_ATTRIBUTE) return;
    forEachClippedCell(col, row, width, height, [&](int32_t, int32_t offset) {
        moveTo(offset);
        pc::FarPointer attribute = position;
        attribute.offset = static_cast<uint16_t>(attribute.offset + 1);
        pc::pokeByte(attribute, static_cast<uint8_t>(attr));
    });
}

SavedRegion* Screen::saveRegion(int16_t col, int16_t row, int16_t width, int16_t height) {
    SavedRegion* region = new (std::nothrow) SavedRegion;
    if (region == nullptr) return nullptr;
    region->x = col;
    region->y = row;
    region->width = width;
    region->height = height;
    // Past 80 x 25 the array would outgrow the page; such a rectangle is
    // refused rather than sized for it.
    if (width <= 0 || height <= 0 || width > kColumns || height > 25) return region;
    region->cells = new (std::nothrow) Cell[static_cast<int32_t>(width) * height];
    if (region->cells == nullptr) return region;
    forEachClippedCell(col, row, width, height, [&](int32_t index, int32_t offset) {
        moveTo(offset);
        region->cells[index] = pc::peekCell(position);
    });
    return region;
}

void Screen::restoreRegion(const SavedRegion* region) {
    if (region == nullptr || region->cells == nullptr) return;
    forEachClippedCell(region->x, region->y, region->width, region->height,
                       [&](int32_t index, int32_t offset) {
                           moveTo(offset);
                           pc::pokeCell(position, region->cells[index]);
                       });
}

void Screen::scroll(int16_t direction, int16_t col, int16_t row, int16_t width, int16_t height,
                    const char* text) {
    if (direction != SCROLL_UP && direction != SCROLL_DOWN) return;
    if (height <= 0) return;
    // A row moves as `width` whole cells, unclipped: neither column 80 nor
    // row 24 stops it, only the page's own bounds.
    auto copyRow = [&](int32_t fromRow, int32_t toRow) {
        int32_t source = cellOffset(col, fromRow);
        forEachOnPage(cellOffset(col, toRow), width, [&](int32_t j, int32_t offset) {
            int32_t from = source + 2 * j;
            if (from < 0 || from > kPageBytes - 2) return;
            pc::FarPointer cell = video;
            cell.offset = static_cast<uint16_t>(video.offset + from);
            Cell value = pc::peekCell(cell);
            moveTo(offset);
            pc::pokeCell(position, value);
        });
    };
    // Rows are copied in the order that reads each before it is overwritten.
    int32_t freed;
    if (direction == SCROLL_UP) {
        for (int32_t i = 0; i <= height - 2; ++i) copyRow(row + i + 1, row + i);
        freed = row + height - 1;
    } else {
        for (int32_t i = height - 1; i >= 1; --i) copyRow(row + i - 1, row + i);
        freed = row;
    }
    // A freed row off the 16-bit range would wrap back onto the page.
    if (freed > 32767) return;
    fill(col, static_cast<int16_t>(freed), width, 1, KEEP_ATTRIBUTE);
    if (text[0] != '\0') writeText(col, static_cast<int16_t>(freed), KEEP_ATTRIBUTE, text);
}

void Screen::setCursor(int16_t col, int16_t row) {
    pc::Registers regs;
    regs.setAh(0x02);
    regs.setBh(0);
    regs.setDh(static_cast<uint8_t>(row));
    regs.setDl(static_cast<uint8_t>(col));
    pc::interrupt(kVideoBios, regs);
}

void Screen::setCursorType(uint16_t scanLines) {
    pc::Registers regs;
    regs.setAh(0x01);
    regs.cx = scanLines;
    pc::interrupt(kVideoBios, regs);
}

void Screen::showCursor() {
    setCursorType(kCursorLines7To8);
    cursorVisible = 1;
}

void Screen::hideCursor() {
    setCursorType(kCursorOff);
    cursorVisible = 0;
}
