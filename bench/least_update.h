// The least bytes any update could send to take a terminal's screen from
// one picture to the next, in the terminal's own strings: the yardstick the
// pager's page turns are measured against.
#ifndef BENCH_LEAST_UPDATE_H
#define BENCH_LEAST_UPDATE_H

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

// One cell of a terminal's screen as a person sees it: its character (an
// erased cell as a space), colours and modes.
struct ShownCell {
    uint32_t character;
    uint32_t foreground;
    uint32_t background;
    uint32_t modes;
    bool operator!=(const ShownCell& o) const {
        return character != o.character || foreground != o.foreground ||
               background != o.background || modes != o.modes;
    }
};
using ShownScreen = std::vector<ShownCell>;

// The lengths of a terminal's own strings for the moves and the erase the
// least is made of, from its terminfo entry.
class MoveCosts {
public:
    // Exits with a message when `term` has no entry.
    MoveCosts(const std::string& term, int rows, int cols);

    size_t moveTo(int row, int col) const { return cup[static_cast<size_t>(row * cols + col)]; }
    // From column `from` to `to` of the same row, by a move of any kind.
    size_t along(int row, int from, int to) const;

    static constexpr size_t kNone = std::numeric_limits<size_t>::max() / 4;
    static constexpr size_t kCrLf = 2;
    size_t eraseLine = kNone;

private:
    int cols;
    std::vector<size_t> cup;
    std::vector<size_t> forward;
    std::vector<size_t> column;
};

size_t leastUpdate(const ShownScreen& before, const ShownScreen& after, const MoveCosts& costs,
                   int rows, int cols);

#endif
