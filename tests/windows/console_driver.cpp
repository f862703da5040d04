// A test tool for the Windows console: runs a program on the console it
// shares, feeds it mouse events through the console's input buffer (which
// a console on a terminal never reports itself), and afterwards says
// whether the console came back as it was.
//
//   console_driver EVENTS REPORT [--stdin FILE] PROGRAM ARGS...
//
// EVENTS is a file the test appends lines to while the program runs:
//   move COL ROW | press BUTTON COL ROW | release BUTTON COL ROW
// with the driver's buttons (0 left, 1 right, 2 middle) and cells counted
// from the window's top left. REPORT gets, after the program ends:
//   status N | input-mode same|changed | buffer same|changed|gone
//   running-mode HEX (the first input mode the program set, or none)
// The tool's own status is the program's. The program's standard error is
// the console: the tool's own goes nowhere, as wine's background services
// inherit it and print their notes there.
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Snapshot {
    bool ok = false;
    SMALL_RECT window{};
    std::vector<CHAR_INFO> cells;
};

HANDLE openConsole(const wchar_t* name) {
    return CreateFileW(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                       nullptr, OPEN_EXISTING, 0, nullptr);
}

// The cells of the window of whatever buffer is active now.
Snapshot activeBuffer() {
    Snapshot shot;
    HANDLE out = openConsole(L"CONOUT$");
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (out == INVALID_HANDLE_VALUE) return shot;
    if (GetConsoleScreenBufferInfo(out, &info)) {
        shot.window = info.srWindow;
        COORD size = {static_cast<SHORT>(info.srWindow.Right - info.srWindow.Left + 1),
                      static_cast<SHORT>(info.srWindow.Bottom - info.srWindow.Top + 1)};
        shot.cells.resize(static_cast<size_t>(size.X * size.Y));
        SMALL_RECT region = info.srWindow;
        shot.ok = ReadConsoleOutputW(out, shot.cells.data(), size, {0, 0}, &region) != 0;
    }
    CloseHandle(out);
    return shot;
}

bool sameCells(const Snapshot& a, const Snapshot& b) {
    if (a.cells.size() != b.cells.size()) return false;
    for (size_t i = 0; i < a.cells.size(); ++i) {
        if (a.cells[i].Char.UnicodeChar != b.cells[i].Char.UnicodeChar ||
            a.cells[i].Attributes != b.cells[i].Attributes) {
            return false;
        }
    }
    return true;
}

// Marks the user's buffer at the end of the window's row 12, inside the
// pager's window, so that a buffer that merely looks blank is not taken for
// it afterwards, and a test can see the buffer shown again.
void markUserBuffer() {
    HANDLE out = openConsole(L"CONOUT$");
    if (out == INVALID_HANDLE_VALUE) return;
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (GetConsoleScreenBufferInfo(out, &info)) {
        const wchar_t mark[] = L"[console driver]";
        DWORD written = 0;
        COORD at = {static_cast<SHORT>(info.srWindow.Right - 16),
                    static_cast<SHORT>(info.srWindow.Top + 12)};
        WriteConsoleOutputCharacterW(out, mark, 16, at, &written);
        WORD colours[16];
        for (WORD& c : colours) c = 0x1E;
        WriteConsoleOutputAttribute(out, colours, 16, at, &written);
    }
    CloseHandle(out);
}

std::wstring widen(const char* text) {
    int n = MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
    std::wstring out(static_cast<size_t>(n > 0 ? n - 1 : 0), L'\0');
    if (n > 1) MultiByteToWideChar(CP_UTF8, 0, text, -1, &out[0], n);
    return out;
}

// One argument quoted as the C runtime splits a command line.
void appendArgument(std::wstring& line, const std::wstring& arg) {
    if (!line.empty()) line += L' ';
    line += L'"';
    size_t slashes = 0;
    for (wchar_t c : arg) {
        if (c == L'\\') {
            ++slashes;
            continue;
        }
        line.append(c == L'"' ? slashes * 2 + 1 : slashes, L'\\');
        slashes = 0;
        line += c;
    }
    line.append(slashes * 2, L'\\');
    line += L'"';
}

struct Feeder {
    std::string path;
    HANDLE input = INVALID_HANDLE_VALUE;
    HANDLE stop = nullptr;
    DWORD buttons = 0;
    DWORD modeBefore = 0;
    bool modeSeen = false;
    DWORD runningMode = 0;
};

// The first input mode the program sets: looked for as each event is
// written and between them, since a program may set it after an event came
// (the event waits in the console's input) and put the user's back at its
// end.
void noteRunningMode(Feeder& feeder) {
    DWORD mode = 0;
    if (feeder.modeSeen || !GetConsoleMode(feeder.input, &mode) || mode == feeder.modeBefore)
        return;
    feeder.modeSeen = true;
    feeder.runningMode = mode;
}

void send(Feeder& feeder, const char* line) {
    char kind[16] = {};
    int a = 0, b = 0, c = 0;
    int fields = std::sscanf(line, "%15s %d %d %d", kind, &a, &b, &c);
    MOUSE_EVENT_RECORD mouse{};
    if (std::strcmp(kind, "move") == 0 && fields == 3) {
        mouse.dwMousePosition = {static_cast<SHORT>(a), static_cast<SHORT>(b)};
        mouse.dwEventFlags = MOUSE_MOVED;
    } else if ((std::strcmp(kind, "press") == 0 || std::strcmp(kind, "release") == 0) &&
               fields == 4) {
        DWORD bit = 1u << a;  // the console's bits are the driver's buttons
        if (kind[0] == 'p') {
            feeder.buttons |= bit;
        } else {
            feeder.buttons &= ~bit;
        }
        mouse.dwMousePosition = {static_cast<SHORT>(b), static_cast<SHORT>(c)};
    } else {
        std::fprintf(stderr, "console_driver: bad event '%s'\n", line);
        return;
    }
    // Positions are the buffer's: the window may be scrolled down it.
    CONSOLE_SCREEN_BUFFER_INFO info;
    HANDLE out = openConsole(L"CONOUT$");
    if (out != INVALID_HANDLE_VALUE && GetConsoleScreenBufferInfo(out, &info)) {
        mouse.dwMousePosition.X = static_cast<SHORT>(mouse.dwMousePosition.X + info.srWindow.Left);
        mouse.dwMousePosition.Y = static_cast<SHORT>(mouse.dwMousePosition.Y + info.srWindow.Top);
    }
    if (out != INVALID_HANDLE_VALUE) CloseHandle(out);
    mouse.dwButtonState = feeder.buttons;
    INPUT_RECORD record{};
    record.EventType = MOUSE_EVENT;
    record.Event.MouseEvent = mouse;
    noteRunningMode(feeder);
    DWORD written = 0;
    WriteConsoleInputW(feeder.input, &record, 1, &written);
}

// Follows the events file as the test appends to it.
DWORD WINAPI feed(void* context) {
    Feeder& feeder = *static_cast<Feeder*>(context);
    std::string pending;
    long offset = 0;
    while (WaitForSingleObject(feeder.stop, 20) == WAIT_TIMEOUT) {
        noteRunningMode(feeder);
        FILE* file = std::fopen(feeder.path.c_str(), "rb");
        if (file == nullptr) continue;
        std::fseek(file, offset, SEEK_SET);
        char buffer[512];
        size_t got;
        while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
            pending.append(buffer, got);
            offset += static_cast<long>(got);
        }
        std::fclose(file);
        size_t end;
        while ((end = pending.find('\n')) != std::string::npos) {
            send(feeder, pending.substr(0, end).c_str());
            pending.erase(0, end + 1);
        }
    }
    return 0;
}

// The driver stays to write its report: Ctrl-C is the program's.
BOOL WINAPI keepRunning(DWORD) { return TRUE; }

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 4) {
        std::fprintf(stderr,
                     "usage: console_driver EVENTS REPORT [--stdin FILE] PROGRAM ARGS...\n");
        return 125;
    }
    Feeder feeder;
    feeder.path = argv[1];
    const char* reportPath = argv[2];
    int first = 3;
    HANDLE standardInput = GetStdHandle(STD_INPUT_HANDLE);
    if (std::strcmp(argv[first], "--stdin") == 0 && argc > first + 2) {
        SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
        standardInput = CreateFileW(widen(argv[first + 1]).c_str(), GENERIC_READ, FILE_SHARE_READ,
                                    &inherit, OPEN_EXISTING, 0, nullptr);
        if (standardInput == INVALID_HANDLE_VALUE) return 125;
        first += 2;
    }
    SetConsoleCtrlHandler(keepRunning, TRUE);
    feeder.input = openConsole(L"CONIN$");
    DWORD modeBefore = 0;
    GetConsoleMode(feeder.input, &modeBefore);
    feeder.modeBefore = modeBefore;
    markUserBuffer();
    Snapshot before = activeBuffer();

    // The program's arguments from the command line as the system holds it:
    // the narrow argv has them in the ANSI code page, which loses letters.
    int wideCount = 0;
    LPWSTR* wideArgv = CommandLineToArgvW(GetCommandLineW(), &wideCount);
    std::wstring command;
    for (int i = first; i < argc; ++i)
        appendArgument(command, wideArgv != nullptr && wideCount == argc ? std::wstring(wideArgv[i])
                                                                         : widen(argv[i]));
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = standardInput;
    startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    SECURITY_ATTRIBUTES inheritable = {sizeof inheritable, nullptr, TRUE};
    startup.hStdError =
        CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    &inheritable, OPEN_EXISTING, 0, nullptr);
    PROCESS_INFORMATION child{};
    if (!CreateProcessW(nullptr, &command[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                        &child)) {
        std::fprintf(stderr, "console_driver: cannot start the program (%lu)\n", GetLastError());
        return 126;
    }
    feeder.stop = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HANDLE feeding = CreateThread(nullptr, 0, feed, &feeder, 0, nullptr);
    WaitForSingleObject(child.hProcess, INFINITE);
    SetEvent(feeder.stop);
    WaitForSingleObject(feeding, INFINITE);
    DWORD status = 0;
    GetExitCodeProcess(child.hProcess, &status);

    DWORD modeAfter = 0;
    GetConsoleMode(feeder.input, &modeAfter);
    Snapshot after = activeBuffer();
    FILE* report = std::fopen(reportPath, "wb");
    if (report != nullptr) {
        std::fprintf(report, "status %lu\n", status);
        std::fprintf(report, "input-mode %s\n", modeAfter == modeBefore ? "same" : "changed");
        std::fprintf(report, "buffer %s\n",
                     !after.ok                  ? "gone"
                     : sameCells(before, after) ? "same"
                                                : "changed");
        if (feeder.modeSeen) {
            std::fprintf(report, "running-mode %lx\n", feeder.runningMode);
        } else {
            std::fprintf(report, "running-mode none\n");
        }
        std::fclose(report);
    }
    return static_cast<int>(status);
}
