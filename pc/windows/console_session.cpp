#include "pc/windows/console_session.h"

namespace pc::win {

namespace {

// The console calls the control handler on a thread of its own, while the
// main thread may be writing: both go through this lock.
SRWLOCK consoleLock = SRWLOCK_INIT;
ConsoleSession* armed = nullptr;

BOOL WINAPI onControlEvent(DWORD event) {
    switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT: {
        AcquireSRWLockExclusive(&consoleLock);
        ConsoleSession* session = armed;
        ReleaseSRWLockExclusive(&consoleLock);
        if (session != nullptr) session->leave();
        // Ended by the key, as the console's own handler ends a program;
        // some consoles' own handler reports a clean exit instead.
        if (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT) ExitProcess(STATUS_CONTROL_C_EXIT);
        break;
    }
    default: break;
    }
    // The event's own course: the process ends as it would have.
    return FALSE;
}

class Locked {
public:
    Locked() { AcquireSRWLockExclusive(&consoleLock); }
    ~Locked() { ReleaseSRWLockExclusive(&consoleLock); }
    Locked(const Locked&) = delete;
    Locked& operator=(const Locked&) = delete;
};

HANDLE openConsole(const wchar_t* name) {
    return CreateFileW(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                       nullptr, OPEN_EXISTING, 0, nullptr);
}

}  // namespace

ConsoleSession::ConsoleSession() {
    // The console itself, as /dev/tty is the terminal: standard input and
    // output may be files.
    HANDLE input = openConsole(L"CONIN$");
    DWORD mode = 0;
    if (input != INVALID_HANDLE_VALUE && GetConsoleMode(input, &mode)) {
        in = input;
        originalInputMode = mode;
    } else if (input != INVALID_HANDLE_VALUE) {
        CloseHandle(input);
    }
    // CONOUT$ is the buffer active now: the user's, to come back to.
    HANDLE output = openConsole(L"CONOUT$");
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (output != INVALID_HANDLE_VALUE && GetConsoleScreenBufferInfo(output, &info)) {
        userBuffer = output;
    } else if (output != INVALID_HANDLE_VALUE) {
        CloseHandle(output);
    }
    {
        Locked lock;
        armed = this;
    }
    SetConsoleCtrlHandler(onControlEvent, TRUE);
}

ConsoleSession::~ConsoleSession() {
    leave();
    SetConsoleCtrlHandler(onControlEvent, FALSE);
    Locked lock;
    armed = nullptr;
    if (pageBuffer != INVALID_HANDLE_VALUE) CloseHandle(pageBuffer);
    if (userBuffer != INVALID_HANDLE_VALUE) CloseHandle(userBuffer);
    if (in != nullptr) CloseHandle(in);
}

void ConsoleSession::enterInputMode() {
    Locked lock;
    if (in == nullptr || left) return;
    // Quick edit would take the mouse for selecting text; it can only be
    // switched off with the extended flags given.
    DWORD mode = ENABLE_PROCESSED_INPUT | ENABLE_MOUSE_INPUT | ENABLE_EXTENDED_FLAGS;
    if (SetConsoleMode(in, mode)) inputModeSet = true;
}

bool ConsoleSession::enterDisplay() {
    Locked lock;
    if (left || userBuffer == INVALID_HANDLE_VALUE) return false;
    CONSOLE_SCREEN_BUFFER_INFO user;
    if (!GetConsoleScreenBufferInfo(userBuffer, &user)) return false;
    HANDLE buffer =
        CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                  nullptr, CONSOLE_TEXTMODE_BUFFER, nullptr);
    if (buffer == INVALID_HANDLE_VALUE) return false;
    // The buffer is the window's size, the page at its top left: a larger
    // window leaves the rest blank, a smaller one shows what fits, as a
    // terminal of that size does, with nothing to scroll to.
    COORD size = {static_cast<SHORT>(user.srWindow.Right - user.srWindow.Left + 1),
                  static_cast<SHORT>(user.srWindow.Bottom - user.srWindow.Top + 1)};
    SMALL_RECT window = {0, 0, static_cast<SHORT>(size.X - 1), static_cast<SHORT>(size.Y - 1)};
    // A buffer is never smaller than its window: the window shrinks first,
    // or the buffer grows first, whichever the new buffer's own size needs.
    SetConsoleWindowInfo(buffer, TRUE, &window);
    SetConsoleScreenBufferSize(buffer, size);
    SetConsoleWindowInfo(buffer, TRUE, &window);
    pageSize = size;
    if (!SetConsoleActiveScreenBuffer(buffer)) {
        CloseHandle(buffer);
        return false;
    }
    pageBuffer = buffer;
    return true;
}

COORD ConsoleSession::windowOrigin() const {
    CONSOLE_SCREEN_BUFFER_INFO info;
    HANDLE shown = pageBuffer != INVALID_HANDLE_VALUE ? pageBuffer : userBuffer;
    if (shown == INVALID_HANDLE_VALUE || !GetConsoleScreenBufferInfo(shown, &info)) return {0, 0};
    return {info.srWindow.Left, info.srWindow.Top};
}

void ConsoleSession::writeCells(const PageCells& cells, const PageRectangle& area) {
    if (area.empty()) return;
    int width = area.right - area.left + 1;
    int height = area.bottom - area.top + 1;
    scratch.resize(static_cast<size_t>(width * height));
    for (int row = 0; row < height; ++row) {
        for (int col = 0; col < width; ++col) {
            scratch[static_cast<size_t>(row * width + col)] =
                consoleCellFor(cells[(area.top + row) * kPageColumns + area.left + col]);
        }
    }
    Locked lock;
    if (left || pageBuffer == INVALID_HANDLE_VALUE) return;
    SMALL_RECT region = {static_cast<SHORT>(area.left), static_cast<SHORT>(area.top),
                         static_cast<SHORT>(area.right), static_cast<SHORT>(area.bottom)};
    WriteConsoleOutputW(pageBuffer, scratch.data(),
                        {static_cast<SHORT>(width), static_cast<SHORT>(height)}, {0, 0}, &region);
}

void ConsoleSession::setCursor(CursorShape shape, int col, int row) {
    Locked lock;
    if (left || pageBuffer == INVALID_HANDLE_VALUE) return;
    // A cursor beyond what the window shows is hidden, as on a terminal.
    if (col >= pageSize.X || row >= pageSize.Y) shape = CursorShape::Hidden;
    CONSOLE_CURSOR_INFO info = cursorInfoFor(shape);
    SetConsoleCursorInfo(pageBuffer, &info);
    if (shape != CursorShape::Hidden) {
        SetConsoleCursorPosition(pageBuffer, {static_cast<SHORT>(col), static_cast<SHORT>(row)});
    }
}

void ConsoleSession::leave() {
    Locked lock;
    leaveLocked();
}

void ConsoleSession::leaveLocked() {
    if (left) return;
    left = true;
    if (pageBuffer != INVALID_HANDLE_VALUE) SetConsoleActiveScreenBuffer(userBuffer);
    if (inputModeSet) SetConsoleMode(in, originalInputMode);
}

}  // namespace pc::win
