// The emulated PC on the Windows console: shows the text page in a screen
// buffer of its own when the program is about to wait, and feeds it the
// console's keys and mouse (or, with standard input redirected, the keys
// from there).
#ifndef PC_WINDOWS_CONSOLE_FRONT_END_H
#define PC_WINDOWS_CONSOLE_FRONT_END_H

#include <memory>
#include <string>
#include <vector>

#include "pc/virtual/machine.h"
#include "pc/virtual/presented_page.h"
#include "pc/windows/console_files.h"
#include "pc/windows/console_mouse.h"
#include "pc/windows/console_page.h"
#include "pc/windows/console_session.h"
#include "pc/windows/keyboard_reader.h"

namespace pc::win {

class ConsoleFrontEnd : public virt::FrontEnd {
public:
    // Looks at the console without changing it. `program` names the
    // program in messages.
    explicit ConsoleFrontEnd(const char* program);

    // A mouse driver answers where the console can report the mouse: where
    // there is a console to read from.
    virt::MachineConfig machineConfig() override;
    virt::StandardHandles& handles() override { return standard; }
    virt::FileSystem& files() override { return hostFiles; }

    void waitForInput(virt::Machine& machine) override;
    // The smallest rectangle holding what changed, and the cursor.
    void present(virt::Machine& machine) override;
    // The last page shown and the console given back.
    void finish(virt::Machine& machine) override;

private:
    void startInput();
    void readConsole(virt::Machine& machine);
    [[noreturn]] void fail(const std::string& why);

    std::string program;
    ConsoleSession session;
    // Standard output writes to the user's buffer, not the page's, so
    // nothing printed while the page shows is lost or needs holding.
    ConsoleHandles standard;
    ConsoleFileSystem hostFiles;
    std::unique_ptr<KeyboardReader> keyboard;
    MouseTracker mouse;
    bool inputStarted = false;
    virt::PresentedPage shown;
};

}  // namespace pc::win

#endif
