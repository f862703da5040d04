// Every scenario of tests/scenarios/scenarios.txt on wine's console shown
// on a terminal: keys typed at the terminal, mouse events written into the
// console's input by the console driver, and at the end the console as the
// program found it, by the driver's report.
//
// What wine's console on a terminal cannot show, these cannot see: it
// draws no cursor shapes, and draws attribute 07h in the terminal's default
// colours.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/e2e/e2e_support.h"
#include "tests/e2e/scenario_steps.h"
#include "tests/windows/host/wine_session.h"

namespace e2e {
namespace {

class WineHome : public PtyHome {
public:
    PtySession& start(const std::string& program, const std::vector<std::string>& args) override {
        session = std::make_unique<WineSession>(program, args);
        return session->screen();
    }

    ::testing::AssertionResult mouse(bool press, Button button, int row, int col) override {
        beforeTheFirstEvent();
        // The driver numbers the buttons 0 left, 1 right, 2 middle.
        int number = button == Button::left ? 0 : button == Button::right ? 1 : 2;
        press ? session->press(number, col, row) : session->release(number, col, row);
        return ::testing::AssertionSuccess();
    }

    ::testing::AssertionResult move(int row, int col) override {
        beforeTheFirstEvent();
        session->move(col, row);
        return ::testing::AssertionSuccess();
    }

    std::string waitExit() override {
        int status = session->waitExit();
        return status < 0 ? "no exit" : exitedWith(status);
    }

    ::testing::AssertionResult givenBack(const RunRecord& run) override {
        PtySession& s = session->screen();
        if (run.clicked) {
            // While it ran: the mouse reported, the console's own selection
            // off, Ctrl-C still the console's.
            unsigned long mode = std::stoul(session->report()["running-mode"], nullptr, 16);
            if ((mode & 0x00D1) != 0x0091) {
                return ::testing::AssertionFailure()
                       << "its input mode was " << std::hex << mode
                       << ", not ENABLE_MOUSE_INPUT, ENABLE_EXTENDED_FLAGS and "
                          "ENABLE_PROCESSED_INPUT without ENABLE_QUICK_EDIT_MODE";
            }
        }
        if (!session->userBufferShown())
            return ::testing::AssertionFailure() << "row 12 shows '" << s.row(12) << "'";
        // What the program wrote stays in the user's buffer; any other
        // program gives it back as it was.
        if (!run.writesLines) return consoleGivenBack(*session);
        if (session->report()["input-mode"] != "same")
            return ::testing::AssertionFailure()
                   << "the input mode is " << session->report()["input-mode"];
        if (run.printed.empty()) return ::testing::AssertionSuccess();
        return linesStand(s, run.printed);
    }

    ::testing::AssertionResult saysOnly(const std::string& message) override {
        return showsOnlyItsMessage(*session, message);
    }

    ScreenCell drawn(int fg, int bg) const override {
        return fg == 7 && bg == 0 ? ScreenCell() : PtyHome::drawn(fg, bg);
    }

    // Wine's console draws every cursor as the terminal's own.
    ::testing::AssertionResult cursorShaped(int) override { return ::testing::AssertionSuccess(); }

private:
    // Nothing tells when the program reads the console's input: it is
    // given half a second first.
    void beforeTheFirstEvent() {
        if (!mouseUsed) session->screen().settle(500);
        mouseUsed = true;
    }

    std::unique_ptr<WineSession> session;
    bool mouseUsed = false;
};

E2E_SCENARIO_TESTS(WindowsScenario, WineHome);

}  // namespace
}  // namespace e2e
