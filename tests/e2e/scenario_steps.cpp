/*
 * Plays a scenario against a program in a pseudo-terminal and reports through googletest.
 * runScenario hands each step to one Runner, which chooses the action by the step's first word; a
 * "run" step has to come first, since it provides the session the others use. A check that fails
 * with EXPECT lets the scenario go on, while a failed wait or mouse action, an unknown step or an
 * exception ends it. Clicks and printed lines gather in a record along the way, and the "exit"
 * step checks the terminal against it.
 */
#include "tests/e2e/scenario_steps.h"

#include <vterm.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>

#include "tests/e2e/e2e_support.h"

namespace e2e {
namespace {

// A key as the terminal sends it: a character as itself, a named key as
// its sequence.
std::string keyBytes(const std::string& key) {
    static const std::map<std::string, std::string> named = {{"Space", " "}, {"Up", "\x1b[A"}};
    auto it = named.find(key);
    if (it != named.end()) return it->second;
    // Length is counted in bytes, so a character outside ASCII is refused like an unknown name.
    if (key.size() == 1) return key;
    throw std::runtime_error("no key " + key);
}

Button buttonNamed(const std::string& name) {
    if (name == "left") return Button::left;
    if (name == "middle") return Button::middle;
    if (name == "right") return Button::right;
    throw std::runtime_error("no button " + name);
}

// Index 0 is the verb, so the 3 in "row 3" is number(step, 1). A missing word throws, as does one
// that does not begin with a number; runScenario turns both into a failure.
int number(const Step& step, size_t i) {
    if (i >= step.words.size()) throw std::runtime_error("a number missing");
    return std::stoi(step.words[i]);
}

// "5", "5-9" or "1,8,15" as the numbers it names.
std::vector<int> numbers(const std::string& word) {
    std::vector<int> out;
    size_t at = 0;
    while (at <= word.size()) {
        // Without another comma the end of the word stands in for it: in "1,8,15" the last part
        // starts at 4, ends at 6, and at becomes 7, which ends the loop. An empty part, as after a
        // trailing comma, makes stoi throw.
        size_t comma = std::min(word.find(',', at), word.size());
        std::string part = word.substr(at, comma - at);
        size_t dash = part.find('-');
        int first = std::stoi(part.substr(0, dash));
        int last = dash == std::string::npos ? first : std::stoi(part.substr(dash + 1));
        // "5-9" gives 5, 6, 7, 8, 9; a range written backwards gives nothing.
        for (int n = first; n <= last; ++n) out.push_back(n);
        at = comma + 1;
    }
    return out;
}

// Rebuilds the step as a line for the failure trace: the words wait and 3 with the text Ready
// become "wait 3 |Ready".
std::string describe(const Step& step) {
    std::string line;
    for (const std::string& word : step.words) line += (line.empty() ? "" : " ") + word;
    if (!step.text.empty()) line += " |" + step.text;
    return line;
}

// Reads the first word unchecked, so each step must have at least one.
bool hasStep(const Scenario& scenario, const std::string& verb) {
    return std::any_of(scenario.steps.begin(), scenario.steps.end(),
                       [&](const Step& step) { return step.words[0] == verb; });
}

std::string testNameOf(const Scenario& scenario) {
    std::string name = scenario.name;
    // googletest does not take '-' in a test name. Scenarios whose names differ only in '-'
    // against '_' would end up with the same one.
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
}

// Holds the state that passes from step to step. The session belongs to home and is only pointed
// to here; the temporary files are owned, and stay on disk until the runner goes, so the program
// can open them at any step.
struct Runner {
    explicit Runner(PtyHome& home) : home(home) {}

    PtyHome& home;
    PtySession* screen = nullptr;
    std::vector<std::unique_ptr<TempFile>> files;
    RunRecord record;

    void start(const Step& step) {
        std::vector<std::string> args;
        for (size_t i = 2; i < step.words.size(); ++i) {
            const std::string& word = step.words[i];
            // "@name" stands for a file: its expected contents are written to a temporary file,
            // whose path becomes the argument. Other words are passed as they are.
            if (word[0] == '@') {
                files.push_back(std::make_unique<TempFile>(expectedFile(word.substr(1))));
                args.push_back(files.back()->path());
            } else {
                args.push_back(word);
            }
        }
        screen = &home.start(step.words.at(1), args);
    }

    void show(const Picture& picture) {
        PtySession& s = *screen;
        // Waiting for the whole picture, not a row of it, so a picture drawn
        // slowly is never caught half done.
        s.waitUntil([&] { return shows(s, picture); });
        // More output may follow the moment the picture matched, so it is checked again once the
        // program is quiet. A wait that timed out needs no check of its own: the expectation below
        // fails then.
        s.settle();
        EXPECT_TRUE(shows(s, picture));
        EXPECT_TRUE(home.showing());
    }

    void colours(const Step& step) {
        PtySession& s = *screen;
        // The expected colours are worked out once and hold for each pairing of the rows and
        // columns: rows 1-2 with columns 5,7 check four cells.
        ScreenCell expected = home.drawn(number(step, 3), number(step, 4));
        for (int row : numbers(step.words.at(1))) {
            for (int col : numbers(step.words.at(2))) {
                ScreenCell cell = s.cell(row, col);
                EXPECT_EQ(cell.foreground, expected.foreground)
                    << "row " << row << ", column " << col;
                EXPECT_EQ(cell.background, expected.background)
                    << "row " << row << ", column " << col;
            }
        }
    }

    void cursor(const Step& step) {
        PtySession& s = *screen;
        if (step.words.at(1) == "hidden") {
            EXPECT_FALSE(s.cursorVisible());
            return;
        }
        if (step.words.at(1) != "underline") throw std::runtime_error("no cursor " + step.words[1]);
        EXPECT_TRUE(s.cursorVisible());
        EXPECT_TRUE(home.cursorShaped(VTERM_PROP_CURSORSHAPE_UNDERLINE));
        EXPECT_EQ(s.cursorRow(), number(step, 2));
        EXPECT_EQ(s.cursorCol(), number(step, 3));
    }

    // One step; false when the scenario cannot go on.
    bool run(const Step& step) {
        const std::string& verb = step.words.at(0);
        if (verb == "run") {
            start(step);
            return true;
        }
        // The steps below use the session, which is null until start has set it.
        if (!screen) {
            ADD_FAILURE() << "a step before the run";
            return false;
        }
        PtySession& s = *screen;
        if (verb == "key") {
            s.send(keyBytes(step.words.at(1)));
        } else if (verb == "press" || verb == "release" || verb == "click") {
            Button button = buttonNamed(step.words.at(1));
            int row = number(step, 2), col = number(step, 3);
            record.clicked = true;
            // A click passes through both branches, press first; press and release each take one.
            if (verb != "release") {
                auto pressed = home.mouse(true, button, row, col);
                // The comma operator logs the failure first and then makes false the value
                // returned.
                if (!pressed) return ADD_FAILURE() << pressed.message(), false;
            }
            if (verb != "press") {
                auto released = home.mouse(false, button, row, col);
                if (!released) return ADD_FAILURE() << released.message(), false;
            }
        } else if (verb == "move") {
            record.clicked = true;
            auto moved = home.move(number(step, 1), number(step, 2));
            if (!moved) return ADD_FAILURE() << moved.message(), false;
        } else if (verb == "wait") {
            int row = number(step, 1);
            if (!s.waitForText(row, step.text))
                return ADD_FAILURE() << "row " << row << " shows '" << s.row(row) << "'", false;
        } else if (verb == "settle") {
            s.settle(number(step, 1));
        } else if (verb == "show") {
            show(expectedPicture(step.words.at(1)));
        } else if (verb == "row") {
            EXPECT_EQ(s.row(number(step, 1)), step.text);
        } else if (verb == "colours") {
            colours(step);
        } else if (verb == "cursor") {
            cursor(step);
        } else if (verb == "prints") {
            // Each line at the left edge of a row of its own, one after another.
            int row = static_cast<int>(record.printed.size());
            // The row was taken from the count before this line is added: the first printed line
            // is expected in row 0, the third in row 2.
            record.printed.push_back(step.text);
            if (!s.waitForText(row, step.text))
                return ADD_FAILURE() << "row " << row << " shows '" << s.row(row) << "'", false;
            // The wait accepts the text anywhere in the row; this asks that the row hold nothing
            // else.
            EXPECT_EQ(s.row(row), step.text);
        } else if (verb == "exit") {
            EXPECT_EQ(home.waitExit(), exitedWith(number(step, 1)));
            // The record holds only what earlier steps put there, so "prints" steps belong before
            // "exit".
            EXPECT_TRUE(home.givenBack(record));
        } else if (verb == "says") {
            EXPECT_TRUE(home.saysOnly(step.text));
        } else {
            ADD_FAILURE() << "no such step";
            return false;
        }
        return true;
    }
};

}  // namespace

void runScenario(const Scenario& scenario, PtyHome& home) {
    Runner runner(home);
    // Taken from the whole scenario before the first step, so the record is right about lines that
    // are still to come.
    runner.record.writesLines = hasStep(scenario, "prints") || hasStep(scenario, "says");
    for (const Step& step : scenario.steps) {
        SCOPED_TRACE(scenario.name + ": " + describe(step));
        // Covers missing words, bad numbers and unknown names, so a misspelt step fails with its
        // own trace.
        try {
            if (!runner.run(step)) return;
        } catch (const std::exception& error) {
            ADD_FAILURE() << "a step it cannot read: " << error.what();
            return;
        }
    }
}

::testing::AssertionResult linesStand(const PtySession& s,
                                      const std::vector<std::string>& printed) {
    // Runs one row past the last printed line, and that row must be blank: after two lines, rows 0
    // and 1 hold them and row 2 is empty. With nothing printed, row 0 must be blank.
    for (size_t i = 0; i <= printed.size(); ++i) {
        std::string wanted = i < printed.size() ? printed[i] : "";
        std::string seen = s.row(static_cast<int>(i));
        if (seen != wanted) {
            return ::testing::AssertionFailure()
                   << "row " << i << " shows '" << seen << "', expected '" << wanted << "'";
        }
    }
    return ::testing::AssertionSuccess();
}

std::vector<std::string> scenarioTestNames() {
    std::vector<std::string> names;
    for (const Scenario& scenario : expectedScreens().scenarios)
        names.push_back(testNameOf(scenario));
    return names;
}

const Scenario& scenarioOfTestName(const std::string& testName) {
    for (const Scenario& scenario : expectedScreens().scenarios) {
        // Converts each scenario's name forward again, because an underscore in a test name does
        // not tell whether it was a '-'. The first match wins.
        if (testNameOf(scenario) == testName) return scenario;
    }
    throw std::runtime_error("no scenario " + testName);
}

}  // namespace e2e
