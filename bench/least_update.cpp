#include "bench/least_update.h"

#include <curses.h>
#include <term.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
size_t capLength(const char* name, int a, int b, bool two) {
    const char* cap = tigetstr(name);
    if (cap == nullptr || cap == reinterpret_cast<const char*>(-1)) return MoveCosts::kNone;
    const char* out = two ? tiparm(cap, a, b) : tiparm(cap, a);
    return out == nullptr ? MoveCosts::kNone : std::strlen(out);
}

size_t utf8Length(uint32_t c) { return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4; }
}  // namespace

MoveCosts::MoveCosts(const std::string& term, int rows, int cols) : cols(cols) {
    int error = 0;
    if (setupterm(term.c_str(), -1, &error) != OK) {
        std::fprintf(stderr, "no terminfo entry for %s\n", term.c_str());
        std::exit(2);
    }
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) cup.push_back(capLength("cup", r, c, true));
    forward.push_back(0);
    for (int n = 1; n <= cols; ++n) {
        size_t one = n == 1 ? capLength("cuf1", 0, 0, false) : kNone;
        forward.push_back(std::min(one, capLength("cuf", n, 0, false)));
    }
    for (int c = 0; c < cols; ++c) column.push_back(capLength("hpa", c, 0, false));
    const char* el = tigetstr("el");
    if (el != nullptr && el != reinterpret_cast<const char*>(-1)) eraseLine = std::strlen(el);
    del_curterm(cur_term);
    cur_term = nullptr;
}

size_t MoveCosts::along(int row, int from, int to) const {
    return std::min({forward[static_cast<size_t>(to - from)], column[static_cast<size_t>(to)],
                     moveTo(row, to)});
}

// The least bytes any update could send to take the screen from `before`
// to `after`, row by row. A row's changes are sent as stretches of cells;
// a stretch is reached by the cheapest move (absolute, forward or to the
// column, or CR LF from the row above), and may take in unchanged cells
// when writing them again is shorter than moving over them; its cells cost
// their UTF-8 bytes, and from where the rest of the row is blank, one erase
// to the end of the line may stand for them. Style codes and the cursor's
// final place are not counted: a page turn of text in one colour needs none.
//
// Per row it is a shortest path over the cursor's column: least[c] is the
// fewest bytes that send every change left of column c and leave the cursor
// at c. From c the cursor writes cell c (to c + 1) or moves over unchanged
// cells to a later column; the row is done at a c with no change from c on,
// or at a c from which the row is blank, by an erase.
size_t leastUpdate(const ShownScreen& before, const ShownScreen& after, const MoveCosts& costs,
                   int rows, int cols) {
    size_t total = 0;
    bool cursorOnRowAbove = false;
    std::vector<size_t> least(static_cast<size_t>(cols) + 1);
    for (int r = 0; r < rows; ++r) {
        auto at = [&](int c) { return static_cast<size_t>(r * cols + c); };
        // The first changed column at or after c, and where the blank tail starts.
        std::vector<int> nextChange(static_cast<size_t>(cols) + 1, cols);
        for (int c = cols - 1; c >= 0; --c)
            nextChange[static_cast<size_t>(c)] =
                before[at(c)] != after[at(c)] ? c : nextChange[static_cast<size_t>(c) + 1];
        if (nextChange[0] == cols) {
            cursorOnRowAbove = false;
            continue;
        }
        int blankFrom = cols;
        while (blankFrom > 0 && after[at(blankFrom - 1)].character == ' ') --blankFrom;

        std::fill(least.begin(), least.end(), MoveCosts::kNone);
        for (int c = 0; c <= nextChange[0]; ++c) least[static_cast<size_t>(c)] = costs.moveTo(r, c);
        if (cursorOnRowAbove) least[0] = std::min(least[0], MoveCosts::kCrLf);
        size_t best = MoveCosts::kNone;
        for (int c = 0; c <= cols; ++c) {
            size_t here = least[static_cast<size_t>(c)];
            if (here >= MoveCosts::kNone) continue;
            if (nextChange[static_cast<size_t>(c)] == cols) {
                best = std::min(best, here);
                continue;
            }
            if (c >= blankFrom) best = std::min(best, here + costs.eraseLine);
            size_t& written = least[static_cast<size_t>(c) + 1];
            written = std::min(written, here + utf8Length(after[at(c)].character));
            for (int d = c + 1; d < cols && d <= nextChange[static_cast<size_t>(c)]; ++d) {
                size_t& moved = least[static_cast<size_t>(d)];
                moved = std::min(moved, here + costs.along(r, c, d));
            }
        }
        total += best;
        cursorOnRowAbove = true;
    }
    return total;
}
