// The emulated PC: memory with its video RAM, the display adapter, the mouse
// driver, the keyboard, DOS files and the standard handles, and the
// software interrupts that reach them. The pc/ seam runs on the machine
// installed with Machine::Install.
#ifndef PC_VIRTUAL_MACHINE_H
#define PC_VIRTUAL_MACHINE_H

#include <cstdint>
#include <memory>
#include <vector>

#include "pc/pc.h"
#include "pc/virtual/files.h"
#include "pc/virtual/front_end.h"
#include "pc/virtual/keyboard.h"
#include "pc/virtual/memory.h"
#include "pc/virtual/mouse_driver.h"
#include "pc/virtual/video.h"

namespace pc::virt {

class Machine;

// Told when the program starts drawing: it writes into the page for the
// first time since the last wait. A test presses a key there to press it
// mid-drawing (ScriptedFrontEnd::whileDrawing).
class DrawingWatch {
public:
    virtual ~DrawingWatch() = default;
    virtual void drawingStarted(Machine& machine) = 0;
};

struct InterruptRecord {
    uint8_t vector;
    Registers in;
    Registers out;
};

class Machine {
public:
    explicit Machine(MachineConfig config = {});
    Machine(const Machine&) = delete;
    Machine& operator=(const Machine&) = delete;

    Memory& memory() { return ram; }
    Video& video() { return display; }
    MouseDriver& mouse() { return mouseDriver; }
    Keyboard& keyboard() { return keys; }

    // Who is asked to wait when the program waits for input.
    void setFrontEnd(InputSource* frontEnd) {
        front = frontEnd;
        drewSinceWait = false;
    }
    void watchDrawing(DrawingWatch* watch) {
        drawing = watch;
        drewSinceWait = false;
    }
    // The program's files and standard handles: the front end's, or a
    // test's. A machine has none of its own; using them unset ends the
    // process with a message.
    FileSystem& files();
    void setFiles(FileSystem* files) { fileSystem = files; }
    StandardHandles& handles();
    void setHandles(StandardHandles* handles) { standard = handles; }

    void interrupt(uint8_t vector, Registers& regs);
    // Every interrupt request with its registers, while logging is on.
    void setLogging(bool on) { logging = on; }
    const std::vector<InterruptRecord>& log() const { return requests; }
    void clearLog() { requests.clear(); }

    // The program's own access to memory, through the seam.
    uint8_t programPeek(FarPointer at);
    void programPoke(FarPointer at, uint8_t value);
    // True once the program has written into the page on display.
    bool programDrew() const { return drew; }
    // Program accesses outside both text pages; the classes make none.
    uint64_t accessesOutsidePages() const { return outsidePages; }

    // Something the program did that it could not have done while waiting.
    void noteActivity() { ++activity; }

    static void install(Machine* machine);
    static Machine& current();

private:
    void consoleInterrupt(Registers& regs);
    void wait();
    // INT 21h 0Bh found nothing queued.
    void pollWithNothingQueued();
    void checkPageAccess(uint32_t address);

    Memory ram;
    Video display;
    MouseDriver mouseDriver;
    Keyboard keys;
    InputSource* front = nullptr;
    DrawingWatch* drawing = nullptr;
    FileSystem* fileSystem = nullptr;
    StandardHandles* standard = nullptr;
    bool logging = false;
    std::vector<InterruptRecord> requests;
    bool drew = false;
    bool drewSinceWait = false;
    uint64_t outsidePages = 0;
    uint64_t activity = 0;
    uint64_t activityAtLastPoll = ~uint64_t{0};
};

}  // namespace pc::virt

#endif
