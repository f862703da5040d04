/*
 * Replays a fixed table of drawing, scrolling, saving and cursor steps on a Screen, calling back
 * at marked points so that the page can be looked at. One switch runs the records in table order,
 * and the page is not reset between groups, so a step added early can alter what later checkpoints
 * show. Rectangles restored to a new place take their targets from a second table, used up in the
 * same order.
 */
#include "tests/dos/screen_table.h"

namespace dostest {

namespace {

// The switch in runScreenTable has no default, so an enumerator added here without a case there
// would be passed over with no effect.
enum class Op : uint8_t {
    Fill,
    SetAttribute,
    WriteText,
    PutChar,
    ScrollUp,
    ScrollDown,
    ScrollOther,      // a direction that is neither up nor down
    SaveRestore,      // save a rectangle, blank the page, put it back
    SaveMoveRestore,  // save, then put it back elsewhere (x, y of the record moved by w2, h2)
    SetCursor,
    HideCursor,
    ShowCursor,
    Checkpoint,  // the caller looks at the page
};

// One shape serves every operation, so a field that an operation does not use holds 0 or an empty
// string. Scrolls pass on their text but no attribute.
struct Step {
    Op op;
    int16_t col;
    int16_t row;
    int16_t width;  // PutChar: the character
    int16_t height;
    int16_t attr;
    const char* text;
};

constexpr int16_t K = KEEP_ATTRIBUTE;
// The ends of the int16_t range. A fill at column 50 that is kMax wide ends at 50 + 32767 = 32817,
// more than an int16_t can hold.
constexpr int16_t kMax = 32767;
constexpr int16_t kMin = -32768;

// 111 characters: from column 0 there is room for 80 of them, from column 60 for 20.
const char kLong[] =
    "a line longer than the page is wide, so that every column to the right "
    "edge is written and the rest is left out";

// The Checkpoint records must number kScreenTableCheckpoints, and kMoves needs an entry for each
// SaveMoveRestore, since its index is not checked against the end.
const Step kSteps[] = {
    // Rectangles inside the page, with and without a new attribute.
    {Op::Fill, 2, 1, 10, 3, 0x1E, ""},
    {Op::Fill, 20, 2, 5, 2, K, ""},
    {Op::SetAttribute, 4, 2, 30, 4, 0x4F, ""},
    {Op::SetAttribute, 0, 0, 80, 25, K, ""},
    {Op::WriteText, 3, 2, 0, 0, 0x2A, "in the filled block"},
    {Op::WriteText, 40, 3, 0, 0, K, "kept attribute"},
    {Op::PutChar, 79, 0, 'R', 0, 0x70, ""},
    {Op::PutChar, 0, 24, 'L', 0, K, ""},
    {Op::Checkpoint, 0, 0, 0, 0, 0, ""},
    // Across the right and the bottom edges, and the 25th line.
    {Op::Fill, 70, 5, 20, 2, 0x3B, ""},
    {Op::Fill, 10, 22, 5, 10, 0x5C, ""},
    {Op::SetAttribute, 75, 20, 30, 30, 0x6D, ""},
    {Op::WriteText, 60, 8, 0, 0, 0x17, kLong},
    {Op::WriteText, 0, 24, 0, 0, 0x71, kLong},
    {Op::WriteText, 70, 25, 0, 0, 0x71, "below the page"},
    {Op::PutChar, 79, 24, 'Z', 0, 0x4E, ""},
    {Op::PutChar, 80, 24, 'X', 0, 0x4E, ""},
    {Op::PutChar, 0, 25, 'X', 0, 0x4E, ""},
    {Op::Checkpoint, 0, 0, 0, 0, 0, ""},
    // Hostile coordinates and sizes.
    {Op::Fill, -5, 10, 10, 2, 0x2E, ""},
    {Op::Fill, 5, -3, 4, 5, 0x2E, ""},
    {Op::Fill, 30, 12, 0, 3, 0x2E, ""},
    {Op::Fill, 30, 12, -4, 3, 0x2E, ""},
    {Op::Fill, 30, 12, 3, -4, 0x2E, ""},
    {Op::Fill, 50, 13, kMax, 1, 0x1F, ""},
    {Op::Fill, kMin, 14, 5, 1, 0x1F, ""},
    {Op::Fill, 3, kMax, 5, kMax, 0x1F, ""},
    {Op::Fill, 3, kMin, 5, kMax, 0x1F, ""},
    {Op::SetAttribute, -1, -1, 3, 3, 0x47, ""},
    {Op::SetAttribute, kMin, kMin, kMax, kMax, 0x47, ""},
    {Op::WriteText, -3, 6, 0, 0, 0x3F, "starts left of the row"},
    {Op::WriteText, -3, 0, 0, 0, 0x3F, "before the page"},
    {Op::WriteText, kMax, kMax, 0, 0, 0x3F, "far away"},
    {Op::WriteText, kMin, 3, 0, 0, 0x3F, "far left"},
    {Op::WriteText, 79, 15, 0, 0, 0x3F, "cut to one"},
    {Op::PutChar, -1, 0, 'X', 0, 0x4E, ""},
    {Op::PutChar, -1, 1, 'E', 0, 0x4E, ""},
    {Op::PutChar, kMin, kMin, 'X', 0, 0x4E, ""},
    {Op::PutChar, kMax, kMax, 'X', 0, 0x4E, ""},
    {Op::Checkpoint, 0, 0, 0, 0, 0, ""},
    // Scrolling both ways, in a window, across the edges and off the page.
    {Op::ScrollUp, 5, 3, 10, 5, 0, ""},
    {Op::ScrollDown, 20, 4, 15, 6, 0, "a new top line"},
    {Op::ScrollUp, 32, 5, 10, 5, 0, " the line last."},
    {Op::ScrollUp, 70, 10, 20, 4, 0, "wider than the room left"},
    {Op::ScrollDown, 0, 20, 80, 8, 0, "into the 25th line"},
    {Op::ScrollUp, 0, 22, 80, 5, 0, "from below the page"},
    {Op::ScrollDown, 10, -2, 5, 4, 0, "above"},
    {Op::ScrollUp, 40, 0, 8, 1, 0, "one row"},
    {Op::ScrollUp, 40, 2, 8, 0, 0, "no rows"},
    {Op::ScrollDown, 40, 2, 8, -3, 0, "negative"},
    {Op::ScrollOther, 40, 2, 8, 3, 0, "neither way"},
    {Op::ScrollUp, 60, 16, kMax, 3, 0, "all the rest"},
    {Op::ScrollDown, 60, 2, 5, kMax, 0, "tall"},
    {Op::ScrollUp, kMin, kMin, kMax, kMax, 0, "everything hostile"},
    {Op::ScrollDown, 3, kMax, 5, 3, 0, "far down"},
    {Op::ScrollUp, 1, 12, 30, 6, 0, kLong},
    {Op::Checkpoint, 0, 0, 0, 0, 0, ""},
    // Saving and restoring: in place over a blanked copy, and moved.
    {Op::SaveRestore, 2, 2, 20, 6, 0, ""},
    {Op::SaveRestore, 70, 20, 20, 10, 0, ""},
    {Op::SaveRestore, 0, 0, 80, 25, 0, ""},
    {Op::SaveRestore, 0, 0, 81, 25, 0, ""},
    {Op::SaveRestore, 0, 0, 0, 5, 0, ""},
    {Op::SaveMoveRestore, 0, 0, 12, 4, 0, ""},
    {Op::SaveMoveRestore, 30, 10, 15, 5, 0, ""},
    {Op::SaveMoveRestore, 5, 5, 10, 3, 0, ""},
    {Op::Checkpoint, 0, 0, 0, 0, 0, ""},
    // The hardware cursor.
    {Op::HideCursor, 0, 0, 0, 0, 0, ""},
    {Op::SetCursor, 33, 17, 0, 0, 0, ""},
    {Op::ShowCursor, 0, 0, 0, 0, 0, ""},
    {Op::Checkpoint, 0, 0, 0, 0, 0, ""},
};

// Where a moved restore puts the saved rectangle, by step.
struct Move {
    int16_t col;
    int16_t row;
};
// In the order of the SaveMoveRestore steps. The 12 by 4 rectangle put at 74, 22 would reach
// column 86 and row 26, past both edges of the 80 by 25 page; the second starts four columns left
// of it, and the third, 3 rows high from row 23, crosses the bottom.
const Move kMoves[] = {{74, 22}, {-4, 1}, {40, 23}};

}  // namespace

void runScreenTable(Screen& screen, void (*checkpoint)(int number)) {
    int moves = 0;
    int checkpoints = 0;
    for (const Step& s : kSteps) {
        switch (s.op) {
        case Op::Fill: screen.fill(s.col, s.row, s.width, s.height, s.attr); break;
        case Op::SetAttribute: screen.setAttribute(s.col, s.row, s.width, s.height, s.attr); break;
        case Op::WriteText: screen.writeText(s.col, s.row, s.attr, s.text); break;
        case Op::PutChar: screen.putChar(s.col, s.row, s.attr, s.width); break;
        case Op::ScrollUp: screen.scroll(SCROLL_UP, s.col, s.row, s.width, s.height, s.text); break;
        case Op::ScrollDown:
            screen.scroll(SCROLL_DOWN, s.col, s.row, s.width, s.height, s.text);
            break;
        case Op::ScrollOther: screen.scroll(2, s.col, s.row, s.width, s.height, s.text); break;
        case Op::SaveRestore:
        case Op::SaveMoveRestore: {
            // The save must come before the fill, which wipes the rectangle so that a restore in
            // place that did nothing would show.
            SavedRegion* saved = screen.saveRegion(s.col, s.row, s.width, s.height);
            screen.fill(s.col, s.row, s.width, s.height, 0x07);
            // A null region uses up no entry of kMoves, so if the first moved save gave null, the
            // second rectangle would go to 74, 22 instead.
            if (saved != nullptr && s.op == Op::SaveMoveRestore) {
                saved->x = kMoves[moves].col;
                saved->y = kMoves[moves].row;
                ++moves;
            }
            // Reached with a null region too, so restoreRegion has to accept one.
            screen.restoreRegion(saved);
            // The region belongs to this function once saveRegion returns it; deleting null does
            // nothing.
            delete saved;
            break;
        }
        case Op::SetCursor: screen.setCursor(s.col, s.row); break;
        case Op::HideCursor: screen.hideCursor(); break;
        case Op::ShowCursor: screen.showCursor(); break;
        case Op::Checkpoint: checkpoint(++checkpoints); break;
        }
    }
}

}  // namespace dostest
