/*
 * Routes the program's interrupts and memory accesses to the display, mouse driver and keyboard,
 * and decides when the program counts as waiting. Interrupts, key reads and pokes feed one
 * activity counter, which the empty keyboard poll compares with its last value before it asks the
 * front end to wait. The files, handles and front end are borrowed pointers, set before the
 * program needs them.
 */
#include "pc/virtual/machine.h"

#include <cstdio>
#include <cstdlib>

namespace pc::virt {

namespace {
Machine* installed = nullptr;
}  // namespace

Machine::Machine(MachineConfig config)
    : display(ram, config.adapter), mouseDriver(ram, display, config.mousePresent) {}

void Machine::install(Machine* machine) { installed = machine; }

Machine& Machine::current() {
    if (installed == nullptr) {
        std::fputs("no emulated PC is installed\n", stderr);
        std::abort();
    }
    return *installed;
}

FileSystem& Machine::files() {
    if (fileSystem == nullptr) {
        std::fputs("the program uses a file and no file system is connected\n", stderr);
        std::abort();
    }
    return *fileSystem;
}

StandardHandles& Machine::handles() {
    if (standard == nullptr) {
        std::fputs("the program writes and no standard handles are connected\n", stderr);
        std::abort();
    }
    return *standard;
}

void Machine::interrupt(uint8_t vector, Registers& regs) {
    // Copied first, since the handlers answer in the same registers and the log keeps both sides.
    Registers in = regs;
    switch (vector) {
    case 0x10: display.handleInterrupt(regs); break;
    case 0x21: consoleInterrupt(regs); break;
    case 0x33:
        if (mouseDriver.handleInterrupt(regs)) noteActivity();
        break;
    default: break;
    }
    if (logging) requests.push_back({vector, in, regs});
}

void Machine::consoleInterrupt(Registers& regs) {
    switch (regs.ah()) {
    case 0x0B:  // standard input status
        if (keys.empty()) pollWithNothingQueued();
        // Looked at again, as the wait may have queued a key or delivered nothing.
        regs.setAl(keys.empty() ? 0x00 : 0xFF);
        break;
    case 0x07:  // direct console input without echo
        while (keys.empty()) {
            if (front == nullptr) {
                std::fputs("the program waits for a key and no front end is connected\n", stderr);
                std::abort();
            }
            wait();
        }
        // An extended key takes two calls: the first returns 00h, the second its code, already
        // queued and so without a wait.
        regs.setAl(keys.take());
        noteActivity();
        break;
    default: break;
    }
}

void Machine::pollWithNothingQueued() {
    // A program that polls in a loop is waiting only once a whole pass has
    // gone by with nothing new: the first empty poll after activity returns
    // at once, so a press the driver already counted is seen first.
    if (activity != activityAtLastPoll) {
        activityAtLastPoll = activity;
        return;
    }
    if (front != nullptr) wait();
}

void Machine::wait() {
    // Cleared so that the first page write after this wait is reported as a new drawing.
    drewSinceWait = false;
    front->waitForInput(*this);
}

void Machine::checkPageAccess(uint32_t address) {
    bool inColour =
        address >= Video::kColourPage && address < Video::kColourPage + Video::kPageBytes;
    bool inMono =
        address >= Video::kMonochromePage && address < Video::kMonochromePage + Video::kPageBytes;
    if (!inColour && !inMono) ++outsidePages;
}

uint8_t Machine::programPeek(FarPointer at) {
    uint32_t address = Memory::linear(at);
    checkPageAccess(address);
    // The highest far pointer, FFFF:FFFF, gives 10FFEFh, still below the memory's size of 110000h.
    // A peek is not activity.
    return ram.byte(address);
}

void Machine::programPoke(FarPointer at, uint8_t value) {
    uint32_t address = Memory::linear(at);
    checkPageAccess(address);
    ram.setByte(address, value);
    uint32_t page = display.pageAddress();
    if (address >= page && address < page + Video::kPageBytes) {
        drew = true;
        if (!drewSinceWait) {
            // Set before the call, so a poke made from inside the watcher does not report again.
            drewSinceWait = true;
            if (drawing != nullptr) drawing->drawingStarted(*this);
        }
    }
    noteActivity();
}

}  // namespace pc::virt
