// The text page every front end shows: 80 columns of 25 rows, each cell
// its character in the low byte and its attribute in the high byte, as
// the PC's video memory holds them.
#ifndef PC_SHARED_TEXT_PAGE_H
#define PC_SHARED_TEXT_PAGE_H

#include <array>
#include <cstdint>

namespace pc {

constexpr int kPageColumns = 80;
constexpr int kPageRows = 25;

// Row by row, from the top left.
using PageCells = std::array<uint16_t, kPageColumns * kPageRows>;

}  // namespace pc

#endif
