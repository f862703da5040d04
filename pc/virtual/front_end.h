// The contract between the emulated PC and a home's front end, the one
// every front end (terminal, Windows console, web page) meets. A run
// (runProgram) asks the front end for the machine's setup, the standard
// handles and the files, then the machine asks it to wait whenever the
// program waits for input, and the run has it finish once the program ends.
#ifndef PC_VIRTUAL_FRONT_END_H
#define PC_VIRTUAL_FRONT_END_H

#include "pc/virtual/files.h"
#include "pc/virtual/video.h"

namespace pc::virt {

class Machine;

struct MachineConfig {
    Adapter adapter = Adapter::Colour;
    bool mousePresent = true;
};

// What the machine asks for while the program runs. A test's scripted input
// (ScriptedFrontEnd) is this alone.
class InputSource {
public:
    virtual ~InputSource() = default;
    // The program waits for input and nothing is queued: show the page, then
    // deliver what input there is (pc/virtual/input_delivery.h). May return
    // with nothing delivered; it is asked again.
    virtual void waitForInput(Machine& machine) = 0;
};

class FrontEnd : public InputSource {
public:
    // The machine's setup, asked once before the machine is made: a
    // terminal without colours is shown a monochrome PC, a console without
    // a mouse has no driver.
    virtual MachineConfig machineConfig() { return {}; }
    // Where the program's standard output and error go.
    virtual StandardHandles& handles() = 0;
    // The DOS files the program opens.
    virtual FileSystem& files() = 0;
    // Shows the page and the cursor as the machine has them now, sending
    // only what changed since the last time where the device allows.
    virtual void present(Machine& machine) = 0;
    // The program has ended and its output is written: the last page shown
    // and the device given back as it was found.
    virtual void finish(Machine& machine) = 0;
};

}  // namespace pc::virt

#endif
