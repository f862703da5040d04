// The scenarios of tests/scenarios/scenarios.txt, run on a program in a
// pseudo-terminal: the terminal's tests and the Windows console's (wine on a
// terminal) read the screen the same way, and each home says how it starts
// a program, works the mouse, and what it must be given back at the end.
#ifndef TESTS_E2E_SCENARIO_STEPS_H
#define TESTS_E2E_SCENARIO_STEPS_H

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/pty_session.h"
#include "tests/scenarios/expected_screens.h"

namespace e2e {

enum class Button { left, middle, right };

// What a run did, for the checks at its end.
struct RunRecord {
    std::vector<std::string> printed;  // the lines of its prints steps
    bool clicked = false;              // a mouse step was made
    bool writesLines = false;          // it prints or says something
};

class PtyHome {
public:
    virtual ~PtyHome() = default;
    // Starts `program` on `args`; the screen it shows on.
    virtual PtySession& start(const std::string& program, const std::vector<std::string>& args) = 0;
    // The mouse's `button` pressed (or released) at a cell, or moved to it.
    virtual ::testing::AssertionResult mouse(bool press, Button button, int row, int col) = 0;
    virtual ::testing::AssertionResult move(int row, int col) = 0;
    // Waits for the end: its status as describeStatus() words it.
    virtual std::string waitExit() = 0;
    // After the end: the home as the run found it, the lines it printed
    // standing.
    virtual ::testing::AssertionResult givenBack(const RunRecord& run) = 0;
    // After the end: `message` was the run's one line, nothing drawn.
    virtual ::testing::AssertionResult saysOnly(const std::string& message) = 0;
    // The colours a cell of PC colours fg on bg shows in.
    virtual ScreenCell drawn(int fg, int bg) const {
        ScreenCell cell;
        cell.foreground = fg;
        cell.background = bg;
        return cell;
    }
    // A cursor of `shape` (libvterm's VTERM_PROP_CURSORSHAPE_*) is shown.
    virtual ::testing::AssertionResult cursorShaped(int shape) = 0;
    // Each picture shown: what the home shows it on.
    virtual ::testing::AssertionResult showing() { return ::testing::AssertionSuccess(); }
};

// Runs `scenario` in `home`, each failure naming its step.
void runScenario(const Scenario& scenario, PtyHome& home);

// The lines a run printed, one a row from the top, and a blank row after
// them.
::testing::AssertionResult linesStand(const PtySession& s, const std::vector<std::string>& printed);

// Every scenario's name, as a test's name ('-' as '_').
std::vector<std::string> scenarioTestNames();
const Scenario& scenarioOfTestName(const std::string& testName);

// Every scenario as a test of `suite` (Scenarios/suite.Runs/NAME), each run
// in a `Home` of its own.
#define E2E_SCENARIO_TESTS(suite, Home)                                                         \
    class suite : public ::testing::TestWithParam<std::string> {};                              \
    TEST_P(suite, Runs) {                                                                       \
        Home home;                                                                              \
        ::e2e::runScenario(::e2e::scenarioOfTestName(GetParam()), home);                        \
    }                                                                                           \
    INSTANTIATE_TEST_SUITE_P(Scenarios, suite, ::testing::ValuesIn(::e2e::scenarioTestNames()), \
                             [](const auto& info) { return info.param; })

}  // namespace e2e

#endif
