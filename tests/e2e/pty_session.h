// Runs a program in a pseudo-terminal as a shell would run a foreground job,
// and reads what it shows back through a terminal emulator (libvterm): the
// glyphs, colours and cursor a person would see, and the terminal's modes.
//
// The pseudo-terminal's first process is a tiny job-control shell: it starts
// the program in its own process group in the foreground, reports its pid,
// stops and exit, and on request continues it in the foreground again.
#ifndef TESTS_E2E_PTY_SESSION_H
#define TESTS_E2E_PTY_SESSION_H

#include <sys/types.h>
#include <termios.h>

#include <functional>
#include <string>
#include <vector>

struct VTerm;
struct VTermScreen;

namespace e2e {

struct PtyOptions {
    int rows = 25;
    int cols = 80;
    // Replaces TERM and LANG/LC_ALL of the program's environment.
    std::string term = "xterm-256color";
    std::string locale = "C.UTF-8";
    // Standard input and output from and to these files, when set.
    std::string stdinFile;
    std::string stdoutFile;
    // Signals the program starts with ignored, as nohup or a script's
    // trap '' leaves them.
    std::vector<int> ignoredSignals;
};

struct ScreenCell {
    std::string text;  // the glyph as UTF-8; " " for an empty cell
    char32_t code = 0;
    int foreground = -1;  // palette index; -1 for the default colour
    int background = -1;
    bool bold = false;
    bool underline = false;
    bool blink = false;
    bool reverse = false;
};

class PtySession {
public:
    PtySession(const std::vector<std::string>& argv, const PtyOptions& options = {});
    ~PtySession();
    PtySession(const PtySession&) = delete;
    PtySession& operator=(const PtySession&) = delete;

    // Types bytes at the terminal.
    void send(const std::string& bytes);
    // An SGR mouse report of a press or release at a cell (0-based);
    // `button` as the terminal numbers it: 0 left, 1 middle, 2 right.
    void mousePress(int button, int col, int row);
    void mouseRelease(int button, int col, int row);
    void click(int button, int col, int row) {
        mousePress(button, col, row);
        mouseRelease(button, col, row);
    }
    void resize(int rows, int cols);
    // The terminal's answers to the program's queries (a status report, a
    // cursor position) are held back while `on`, as a slow terminal or one
    // that never answers would hold them; `sendHeldAnswers` sends them,
    // followed by `typedAfter`.
    void holdAnswers(bool on) { holding = on; }
    const std::string& heldAnswers() const { return held; }
    void sendHeldAnswers(const std::string& typedAfter = "");
    // Sends a signal to the program itself.
    void signal(int sig);
    // What a shell does with the terminal while the program is stopped:
    // writes to it, and sets its own modes.
    void writeAsShell(const std::string& text);
    void setModes(const termios& modes);

    // Reads what the program writes for `ms` milliseconds.
    void pump(int ms);
    // Reads until `ready` holds or `timeoutMs` passes; false on the timeout.
    bool waitUntil(const std::function<bool()>& ready, int timeoutMs = 5000);
    bool waitForText(int row, const std::string& text, int timeoutMs = 5000);
    // Reads until the program has written nothing for `quietMs`.
    void settle(int quietMs = 150, int timeoutMs = 5000);

    // The screen as it stands.
    std::string row(int r) const;  // UTF-8, trailing blanks removed
    ScreenCell cell(int r, int c) const;
    int cursorRow() const;
    int cursorCol() const;
    bool cursorVisible() const { return cursorShown; }
    int cursorShape() const { return shape; }  // libvterm's VTERM_PROP_CURSORSHAPE_*
    bool altScreen() const { return alternate; }
    bool altScreenEverUsed() const { return alternateEver; }
    bool mouseReporting() const { return mouseMode != 0; }
    // Every byte the terminal received.
    const std::string& output() const { return written; }

    // The terminal's modes now and before the program started.
    termios modes() const;
    const termios& modesBefore() const { return before; }
    // Bytes waiting to be read at the terminal (what a shell would get),
    // a line begun but not ended included.
    int pendingInput() const;
    // Those bytes themselves, taken from the terminal. Only while the program
    // is stopped or has ended: it changes the terminal's modes for a moment.
    std::string takePendingInput();

    pid_t programPid() const { return program; }
    // Waits for the program to stop (Ctrl-Z) or end; false on the timeout.
    bool waitStopped(int timeoutMs = 5000);
    // Continues a stopped program in the foreground.
    void resume();
    // Waits for the end; the wait status, or -1 on the timeout.
    int waitExit(int timeoutMs = 5000);
    bool exited() const { return finished; }

    void setOutputRecording(bool on) { recording = on; }

private:
    void feed(const char* bytes, size_t size);
    bool readReports(int timeoutMs);
    static int onTermProp(int prop, void* value, void* user);

    int master = -1;
    int reports = -1;  // shell -> test: pid, stops, exit
    int control = -1;  // test -> shell: continue
    pid_t shell = -1;
    pid_t program = -1;
    bool finished = false;
    bool stopped = false;
    int status = 0;
    termios before{};
    VTerm* vt = nullptr;
    VTermScreen* screen = nullptr;
    std::string written;
    bool recording = true;
    bool cursorShown = true;
    int shape = 1;
    bool alternate = false;
    bool alternateEver = false;
    int mouseMode = 0;
    std::string reportBuffer;
    bool holding = false;
    std::string held;
};

// True when two sets of terminal modes are the same in every field a
// program might change.
bool sameModes(const termios& a, const termios& b);
std::string describeModes(const termios& t);

// A temporary file that removes itself.
class TempFile {
public:
    explicit TempFile(const std::string& contents, const std::string& suffix = ".txt");
    TempFile() : TempFile("") {}
    ~TempFile();
    const std::string& path() const { return name; }
    std::string contents() const;

private:
    std::string name;
};

// The path of a program built beside the tests (build/filepager ...).
std::string programPath(const std::string& name);

}  // namespace e2e

#endif
