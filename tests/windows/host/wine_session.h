// A Windows program under wine in a pseudo-terminal, started by the
// console driver: the screen through libvterm as for the terminal's tests,
// mouse events written into the console's input, and the driver's report
// of the console after the program ended.
#ifndef TESTS_WINDOWS_HOST_WINE_SESSION_H
#define TESTS_WINDOWS_HOST_WINE_SESSION_H

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tests/e2e/pty_session.h"

namespace e2e {

struct WineOptions {
    // The program's standard input from this file, when set.
    std::string stdinFile;
    // Standard output (the driver's, so the program's) to this file.
    std::string stdoutFile;
    // The terminal's size, so the console window's.
    int rows = 25;
    int cols = 80;
};

class WineSession {
public:
    // `program` is filepager, screendemo or mousedemo.
    WineSession(const std::string& program, const std::vector<std::string>& args,
                const WineOptions& options = {});

    PtySession& screen() { return *pty; }

    // Mouse events at a cell, with the driver's buttons (0 left, 1 right,
    // 2 middle).
    void press(int button, int col, int row) { event("press " + numbers({button, col, row})); }
    void release(int button, int col, int row) { event("release " + numbers({button, col, row})); }
    void click(int button, int col, int row) {
        press(button, col, row);
        release(button, col, row);
    }
    void move(int col, int row) { event("move " + numbers({col, row})); }

    // Waits for the end; the program's exit status as wine gives it to
    // the shell, or -1 on the timeout.
    int waitExit(int timeoutMs = 10000);
    // True when the screen shows the user's buffer: the driver's mark at
    // the end of row 12.
    bool userBufferShown() {
        return pty->row(kMarkRow).size() > 16 &&
               pty->row(kMarkRow).find("[console driver]") != std::string::npos;
    }
    static constexpr int kMarkRow = 12;

    // The driver's report: status, input-mode, buffer.
    std::map<std::string, std::string> report() const;

private:
    static std::string numbers(const std::vector<int>& values);
    void event(const std::string& line);

    TempFile events;
    TempFile reportFile;
    std::unique_ptr<PtySession> pty;
};

// Whether the console came back as it was: the input mode of before, and
// the user's buffer active again with what it held.
::testing::AssertionResult consoleGivenBack(const WineSession& session);

// After the end: `message` on the screen's first row and nothing else, the
// user's buffer on show and its input mode as it was.
::testing::AssertionResult showsOnlyItsMessage(WineSession& session, const std::string& message);

}  // namespace e2e

#endif
