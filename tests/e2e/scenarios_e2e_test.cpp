// Every scenario of tests/scenarios/scenarios.txt in a terminal: the real
// program in a pseudo-terminal, mouse presses as SGR reports, and at the
// end the terminal as the program found it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/e2e/e2e_support.h"
#include "tests/e2e/scenario_steps.h"

namespace e2e {
namespace {

class TerminalHome : public PtyHome {
public:
    PtySession& start(const std::string& program, const std::vector<std::string>& args) override {
        std::vector<std::string> argv = {programPath(program)};
        argv.insert(argv.end(), args.begin(), args.end());
        session = std::make_unique<PtySession>(argv);
        return *session;
    }

    ::testing::AssertionResult mouse(bool press, Button button, int row, int col) override {
        if (!reporting()) return ::testing::AssertionFailure() << "mouse reporting never went on";
        // The terminal numbers the buttons 0 left, 1 middle, 2 right.
        int number = static_cast<int>(button);
        press ? session->mousePress(number, col, row) : session->mouseRelease(number, col, row);
        return ::testing::AssertionSuccess();
    }

    ::testing::AssertionResult move(int row, int col) override {
        if (!reporting()) return ::testing::AssertionFailure() << "mouse reporting never went on";
        // A motion report with no button down (3, and 32 for the motion).
        session->send("\x1b[<35;" + std::to_string(col + 1) + ";" + std::to_string(row + 1) + "M");
        return ::testing::AssertionSuccess();
    }

    std::string waitExit() override { return describeStatus(session->waitExit()); }

    ::testing::AssertionResult givenBack(const RunRecord& run) override {
        auto restored = terminalRestored(*session);
        if (!restored || !run.writesLines) return restored;
        // A program that writes lines never takes the alternate screen, and
        // leaves them where it wrote them.
        if (session->altScreenEverUsed() ||
            session->output().find("\x1b[?1049h") != std::string::npos) {
            return ::testing::AssertionFailure() << "the alternate screen was used";
        }
        if (run.printed.empty()) return ::testing::AssertionSuccess();
        return linesStand(*session, run.printed);
    }

    ::testing::AssertionResult saysOnly(const std::string& message) override {
        if (session->output() != message + "\r\n") {
            return ::testing::AssertionFailure()
                   << "the terminal got '" << session->output() << "', not the message alone";
        }
        return ::testing::AssertionSuccess();
    }

    ::testing::AssertionResult cursorShaped(int shape) override {
        if (session->cursorShape() == shape) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the cursor's shape is " << session->cursorShape();
    }

    // The page is drawn on the alternate screen, which the end gives back.
    ::testing::AssertionResult showing() override {
        if (session->altScreen()) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "not on the alternate screen";
    }

private:
    bool reporting() {
        return session->waitUntil([&] { return session->mouseReporting(); });
    }

    std::unique_ptr<PtySession> session;
};

E2E_SCENARIO_TESTS(TerminalScenario, TerminalHome);

}  // namespace
}  // namespace e2e
