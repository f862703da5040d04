// Helpers shared by the end-to-end tests.
#ifndef TESTS_E2E_E2E_SUPPORT_H
#define TESTS_E2E_E2E_SUPPORT_H

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <string>

#include "tests/e2e/pty_session.h"
#include "tests/scenarios/expected_screens.h"

namespace e2e {

// "Line 1" ... "Line n", one a line.
inline std::string numberedLines(int count) {
    std::string text;
    // Every line, the last included, ends in a newline; a count of 0 or less gives an empty
    // string.
    for (int i = 1; i <= count; ++i) text += "Line " + std::to_string(i) + " of the sample\n";
    return text;
}

// The screen shows `picture` on its rows.
inline ::testing::AssertionResult shows(const PtySession& s, const Picture& picture) {
    // Mismatches are gathered over the whole picture, so one failure reports every wrong row. Rows
    // outside the picture are not looked at.
    std::string differences;
    for (size_t i = 0; i < picture.rows.size(); ++i) {
        int row = picture.firstRow + static_cast<int>(i);
        if (s.row(row) != picture.rows[i]) {
            differences += "\n  row " + std::to_string(row) + ": '" + s.row(row) + "', expected '" +
                           picture.rows[i] + "'";
        }
    }
    if (differences.empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << differences;
}

// The terminal as the program found it: modes, normal screen, cursor shown,
// no mouse reporting, nothing left to be read.
inline ::testing::AssertionResult terminalRestored(const PtySession& s) {
    // The checks stop at the first that fails, so a message names one difference though others may
    // follow.
    if (!sameModes(s.modes(), s.modesBefore())) {
        return ::testing::AssertionFailure() << "modes now " << describeModes(s.modes())
                                             << ", before " << describeModes(s.modesBefore());
    }
    if (s.altScreen()) return ::testing::AssertionFailure() << "still on the alternate screen";
    if (!s.cursorVisible()) return ::testing::AssertionFailure() << "the cursor is hidden";
    if (s.mouseReporting()) return ::testing::AssertionFailure() << "mouse reporting is on";
    // A nonzero count fails, negative ones included.
    int pending = s.pendingInput();
    if (pending != 0)
        return ::testing::AssertionFailure() << pending << " bytes left for the shell";
    return ::testing::AssertionSuccess();
}

// Takes a raw wait status, not an exit code: on Linux, exit code 1 arrives as 0100h and gives
// "exit 1". A negative value is no wait status, so it is sorted out before the macros decode it.
inline std::string describeStatus(int status) {
    if (status < 0) return "still running";
    if (WIFEXITED(status)) return "exit " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status)) return std::string("killed by ") + strsignal(WTERMSIG(status));
    // A status that is neither an exit nor a death by signal, such as a stop, is shown as its raw
    // number.
    return "status " + std::to_string(status);
}

// The wording must stay the same as in describeStatus: tests compare the two strings, so that a
// failure prints how the program really ended.
inline std::string exitedWith(int code) { return "exit " + std::to_string(code); }

}  // namespace e2e

#endif
