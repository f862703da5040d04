// A front end's input for tests: at every wait it records what the screen
// shows, then delivers the next step of a script. It waits and watches the
// drawing (Machine::setFrontEnd, Machine::watchDrawing); a test gives the
// machine its handles and files itself. A program that waits once more
// than the script has steps ends with ScriptExhausted instead of hanging.
#ifndef PC_VIRTUAL_SCRIPTED_FRONT_END_H
#define PC_VIRTUAL_SCRIPTED_FRONT_END_H

#include <array>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "pc/virtual/machine.h"

namespace pc::virt {

struct Snapshot {
    std::array<uint8_t, Video::kPageBytes> page{};
    uint8_t cursorRow = 0;
    uint8_t cursorCol = 0;
    uint8_t cursorStart = 0;
    uint8_t cursorEnd = 0;

    uint16_t cell(int col, int row) const {
        size_t at = static_cast<size_t>(row * Video::kColumns + col) * 2;
        return static_cast<uint16_t>(page[at] | page[at + 1] << 8);
    }
    // The characters of one row, NULs and all.
    std::string row(int r) const;
    bool cursorHidden() const { return (cursorStart & 0x20) != 0; }

    static Snapshot of(Machine& machine);
};

class ScriptExhausted : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ScriptedFrontEnd : public InputSource, public DrawingWatch {
public:
    using Step = std::function<void(Machine&)>;

    // A step of several inputs, delivered together at one wait.
    ScriptedFrontEnd& then(std::vector<Step> inputs);
    ScriptedFrontEnd& then(Step input) { return then(std::vector<Step>{std::move(input)}); }

    // Inputs delivered when the program next starts drawing, after the
    // waits so far: a press made while a page is being drawn.
    ScriptedFrontEnd& whileDrawing(std::vector<Step> inputs);

    void waitForInput(Machine& machine) override;
    void drawingStarted(Machine& machine) override;

    const std::vector<Snapshot>& snapshots() const { return shots; }
    size_t stepsLeft() const { return steps.size() - next; }

    // Inputs. Positions are text cells; the driver gets 8 units per cell.
    static Step keys(const std::string& bytes);
    static Step extendedKey(uint8_t scanCode);
    static Step moveTo(int col, int row);
    static Step press(int button);
    static Step release(int button);
    static Step click(int button);

private:
    std::vector<std::vector<Step>> steps;
    size_t next = 0;
    std::vector<std::pair<size_t, std::vector<Step>>> drawingSteps;
    size_t nextDrawing = 0;
    std::vector<Snapshot> shots;
};

}  // namespace pc::virt

#endif
