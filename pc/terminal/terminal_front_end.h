// The emulated PC on a real terminal: shows the text page when the program
// is about to wait, and feeds it the terminal's keys and mouse (or, with
// standard input redirected, the keys from there).
#ifndef PC_TERMINAL_TERMINAL_FRONT_END_H
#define PC_TERMINAL_TERMINAL_FRONT_END_H

#include <string>

#include "pc/terminal/display.h"
#include "pc/terminal/input_decoder.h"
#include "pc/terminal/input_wait.h"
#include "pc/terminal/redirected_keyboard.h"
#include "pc/terminal/terminal_codes.h"
#include "pc/terminal/terminal_handles.h"
#include "pc/terminal/terminal_session.h"
#include "pc/virtual/machine.h"

namespace pc::term {

class TerminalFrontEnd : public virt::FrontEnd {
public:
    // Looks at the terminal without changing it. `program` names the
    // program in messages.
    explicit TerminalFrontEnd(const char* program);

    // A terminal without colours is shown a monochrome PC.
    virt::MachineConfig machineConfig() override;
    virt::StandardHandles& handles() override { return standard; }
    virt::FileSystem& files() override { return hostFiles; }

    void waitForInput(virt::Machine& machine) override;
    // Only what changed, in the fewest bytes (Display::update).
    void present(virt::Machine& machine) override;
    // The last page shown, the terminal given back, and what was held for
    // it written.
    void finish(virt::Machine& machine) override;

    // Silence after which a started sequence counts as typed keys.
    static constexpr int kSequenceTimeoutMs = 25;

private:
    void startInput();
    void startDisplay();
    InputReady showAndWait(virt::Machine& machine);
    void deliver(virt::Machine& machine, const std::vector<InputEvent>& events);
    [[noreturn]] void fail(const std::string& why);

    std::string program;
    TerminalSession session;
    TerminalCodes codes;
    bool codesLoaded = false;
    std::string codesProblem;
    bool utf8 = false;
    Display display;
    InputDecoder decoder;
    TerminalHandles standard;
    virt::HostFileSystem hostFiles;
    RedirectedKeyboard keyboard;
    bool inputStarted = false;
    bool keyboardFromStandardInput = false;
    bool terminalGone = false;
};

}  // namespace pc::term

#endif
