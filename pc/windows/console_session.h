// The console's life while a program runs: its input put into a mode that
// reports keys one at a time and the mouse, a screen buffer of the
// program's own made active only once the program draws, and everything
// put back as it was found at the end, or when a console control event
// (Ctrl-C, Ctrl-Break, the window closed) ends the program.
#ifndef PC_WINDOWS_CONSOLE_SESSION_H
#define PC_WINDOWS_CONSOLE_SESSION_H

#include <windows.h>

#include <vector>

#include "pc/shared/cursor_shape.h"
#include "pc/windows/console_page.h"

namespace pc::win {

class ConsoleSession {
public:
    ConsoleSession();
    ~ConsoleSession();
    ConsoleSession(const ConsoleSession&) = delete;
    ConsoleSession& operator=(const ConsoleSession&) = delete;

    // The console's input, whatever standard input is; null without one.
    HANDLE input() const { return in; }
    bool hasOutput() const { return userBuffer != INVALID_HANDLE_VALUE; }

    // Keys one at a time and the mouse, with the console's own editing
    // (quick edit) off; Ctrl-C still reaches the control handler.
    void enterInputMode();
    // A screen buffer of the window's size, made active. False when the
    // console refuses it.
    bool enterDisplay();
    bool displayOn() const { return pageBuffer != INVALID_HANDLE_VALUE; }
    // The buffer cell at the top left of the window on show.
    COORD windowOrigin() const;

    // Writes `cells` of the page into the program's buffer.
    void writeCells(const PageCells& cells, const PageRectangle& area);
    void setCursor(CursorShape shape, int col, int row);

    // Puts back the input mode and the user's buffer; safe to call again,
    // and from the thread a control event runs on.
    void leave();

private:
    void leaveLocked();

    HANDLE in = nullptr;
    HANDLE userBuffer = INVALID_HANDLE_VALUE;
    HANDLE pageBuffer = INVALID_HANDLE_VALUE;
    COORD pageSize = {kPageColumns, kPageRows};
    DWORD originalInputMode = 0;
    bool inputModeSet = false;
    bool left = false;
    std::vector<CHAR_INFO> scratch;
};

}  // namespace pc::win

#endif
