// A plain model of the text page and of Screen's drawing, written from the
// page layout and the clipping rules alone. A cell is addressed by
// row * 80 + column and exists only inside the 2000 cells of the page; what
// lies off them is simply not there.
#ifndef FUZZ_SCREEN_MODEL_H
#define FUZZ_SCREEN_MODEL_H

#include <array>
#include <cstdint>
#include <cstring>
#include <string>

namespace screen_model {

constexpr int kCells = 2000;
constexpr int16_t kKeep = -1;

struct Page {
    std::array<uint8_t, 2 * kCells> bytes{};

    static bool onPage(int64_t cell) { return cell >= 0 && cell < kCells; }
    void set(int64_t cell, int16_t attr, uint8_t ch) {
        if (!onPage(cell)) return;
        bytes[2 * cell] = ch;
        if (attr != kKeep) bytes[2 * cell + 1] = static_cast<uint8_t>(attr);
    }
    void setAttribute(int64_t cell, int16_t attr) {
        if (onPage(cell)) bytes[2 * cell + 1] = static_cast<uint8_t>(attr);
    }

    // The area clip of fill, setAttribute, saveRegion and restoreRegion:
    // rows from `row` while the height lasts and the row is above 24, columns
    // from `col` while the width lasts and the column is below 80.
    template <typename Visit>
    static void forEachClipped(int16_t col, int16_t row, int16_t width, int16_t height,
                               Visit visit) {
        int32_t perRow = 80 - col < width ? 80 - col : width;
        if (perRow <= 0) return;
        int32_t remaining = height;
        for (int32_t r = row; remaining > 0 && r < 24; ++r, --remaining) {
            int64_t first = int64_t{r} * 80 + col;
            // Only the part of the row that is on the page can matter.
            for (int64_t i = first < 0 ? -first : 0; i < perRow && first + i < kCells; ++i)
                visit(first + i);
        }
    }

    void fill(int16_t col, int16_t row, int16_t width, int16_t height, int16_t attr) {
        forEachClipped(col, row, width, height, [&](int64_t cell) { set(cell, attr, ' '); });
    }
    void setAttributes(int16_t col, int16_t row, int16_t width, int16_t height, int16_t attr) {
        if (attr == kKeep) return;
        forEachClipped(col, row, width, height, [&](int64_t cell) { setAttribute(cell, attr); });
    }
    // Byte j goes to column col + j while that column is below 80.
    void writeText(int16_t col, int16_t row, int16_t attr, const char* text) {
        for (int32_t j = 0; text[j] != '\0' && col + j < 80; ++j)
            set(int64_t{row} * 80 + col + j, attr, static_cast<uint8_t>(text[j]));
    }
    void putChar(int16_t col, int16_t row, int16_t attr, int16_t ch) {
        set(int64_t{row} * 80 + col, attr, static_cast<uint8_t>(ch));
    }
    // For a rectangle that lies on the page: col >= 0, col + width <= 80,
    // row >= 0, row + height <= 25, height >= 1.
    void scroll(bool up, int16_t col, int16_t row, int16_t width, int16_t height,
                const char* text) {
        auto copyRow = [&](int from, int to) {
            std::memmove(&bytes[(to * 80 + col) * 2], &bytes[(from * 80 + col) * 2], width * 2);
        };
        int freed;
        if (up) {
            for (int i = 0; i + 1 < height; ++i) copyRow(row + i + 1, row + i);
            freed = row + height - 1;
        } else {
            for (int i = height - 1; i >= 1; --i) copyRow(row + i - 1, row + i);
            freed = row;
        }
        fill(col, static_cast<int16_t>(freed), width, 1, kKeep);
        if (text[0] != '\0') writeText(col, static_cast<int16_t>(freed), kKeep, text);
    }
};

}  // namespace screen_model

#endif
