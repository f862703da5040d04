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
#include "pc/virtual/host_files.h"
#include "pc/virtual/keyboard.h"
#include "pc/virtual/memory.h"
#include "pc/virtual/mouse_driver.h"
#include "pc/virtual/video.h"

namespace pc::virt {

class Machine;

// Connects the machine to the world: shows it the page and brings input.
class FrontEnd {
public:
    virtual ~FrontEnd() = default;
    // The program waits for input and nothing is queued: show the page, then
    // deliver what input there is (the keyboard, the mouse driver). May
    // return with nothing delivered; it is asked again.
    virtual void waitForInput(Machine& machine) = 0;
    // The program writes into the page for the first time since the last
    // wait: it is drawing. Input delivered here arrives mid-drawing.
    virtual void drawingStarted(Machine&) {}
};

struct InterruptRecord {
    uint8_t vector;
    Registers in;
    Registers out;
};

struct MachineConfig {
    Adapter adapter = Adapter::Colour;
    bool mousePresent = true;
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

    void setFrontEnd(FrontEnd* frontEnd) {
        front = frontEnd;
        drewSinceWait = false;
    }
    FileSystem& files() { return *fileSystem; }
    void setFiles(FileSystem* files) { fileSystem = files != nullptr ? files : &hostFiles; }
    StandardHandles& handles() { return *standard; }
    void setHandles(StandardHandles* handles) {
        standard = handles != nullptr ? handles : &hostHandles;
    }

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
    FrontEnd* front = nullptr;
    HostFileSystem hostFiles;
    FileSystem* fileSystem = &hostFiles;
    HostHandles hostHandles;
    StandardHandles* standard = &hostHandles;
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
