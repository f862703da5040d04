/*
 * Plays a script of inputs to the program: `then` queues what a wait delivers, `whileDrawing` what
 * a start of drawing delivers, and the static makers return closures that act on the machine only
 * at delivery. `waitForInput` and `drawingStarted` share `next`, the count of steps handed out,
 * which decides when drawing inputs are due.
 */
#include "pc/virtual/scripted_front_end.h"

#include <cstring>

namespace pc::virt {

std::string Snapshot::row(int r) const {
    std::string text;
    for (int c = 0; c < Video::kColumns; ++c) text += static_cast<char>(cell(c, r) & 0xFF);
    return text;
}

Snapshot Snapshot::of(Machine& machine) {
    Snapshot shot;
    Video& video = machine.video();
    // The bytes are copied as they lie in video RAM, character then attribute, the order in which
    // `cell` joins them.
    std::memcpy(shot.page.data(), machine.memory().data() + video.pageAddress(), shot.page.size());
    shot.cursorRow = video.cursorRow();
    shot.cursorCol = video.cursorCol();
    shot.cursorStart = video.cursorStart();
    shot.cursorEnd = video.cursorEnd();
    return shot;
}

ScriptedFrontEnd& ScriptedFrontEnd::then(std::vector<Step> inputs) {
    steps.push_back(std::move(inputs));
    return *this;
}

ScriptedFrontEnd& ScriptedFrontEnd::whileDrawing(std::vector<Step> inputs) {
    // The count of steps queued so far marks when the inputs are due, so the order of the script's
    // calls matters: after two `then` calls the mark is 2, and drawing must wait until `next`
    // reaches 2.
    drawingSteps.emplace_back(steps.size(), std::move(inputs));
    return *this;
}

void ScriptedFrontEnd::drawingStarted(Machine& machine) {
    // Each is due once the waits before it in the script have passed.
    while (nextDrawing < drawingSteps.size() && drawingSteps[nextDrawing].first <= next) {
        for (Step& input : drawingSteps[nextDrawing++].second) input(machine);
    }
}

void ScriptedFrontEnd::waitForInput(Machine& machine) {
    // Taken before the inputs run, and also at the wait that finds the script used up, so the last
    // screen is kept.
    shots.push_back(Snapshot::of(machine));
    if (next >= steps.size()) {
        throw ScriptExhausted("the program waited for input " + std::to_string(shots.size()) +
                              " times; the script has " + std::to_string(steps.size()) + " steps");
    }
    for (Step& input : steps[next++]) input(machine);
}

ScriptedFrontEnd::Step ScriptedFrontEnd::keys(const std::string& bytes) {
    return [bytes](Machine& m) {
        for (char c : bytes) m.keyboard().type(static_cast<uint8_t>(c));
    };
}

ScriptedFrontEnd::Step ScriptedFrontEnd::extendedKey(uint8_t scanCode) {
    return [scanCode](Machine& m) { m.keyboard().typeExtended(scanCode); };
}

ScriptedFrontEnd::Step ScriptedFrontEnd::moveTo(int col, int row) {
    return [col, row](Machine& m) {
        m.mouse().moveTo(col * MouseDriver::kUnitsPerCell, row * MouseDriver::kUnitsPerCell);
    };
}

ScriptedFrontEnd::Step ScriptedFrontEnd::press(int button) {
    return [button](Machine& m) { m.mouse().press(button); };
}

ScriptedFrontEnd::Step ScriptedFrontEnd::release(int button) {
    return [button](Machine& m) { m.mouse().release(button); };
}

ScriptedFrontEnd::Step ScriptedFrontEnd::click(int button) {
    return [button](Machine& m) {
        m.mouse().press(button);
        m.mouse().release(button);
    };
}

}  // namespace pc::virt
