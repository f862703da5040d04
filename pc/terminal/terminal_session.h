// The controlling terminal's life: opened on /dev/tty (standard input and
// output may be redirected), put into a key-at-a-time mode when the program
// first waits for input, taken over for the page (alternate screen, cursor)
// only when the program has drawn, and put back exactly as it was found.
#ifndef PC_TERMINAL_TERMINAL_SESSION_H
#define PC_TERMINAL_TERMINAL_SESSION_H

#include <termios.h>

#include <string>

#include "pc/terminal/terminal_codes.h"

namespace pc::term {

class TerminalSession {
public:
    TerminalSession() = default;
    ~TerminalSession();
    TerminalSession(const TerminalSession&) = delete;
    TerminalSession& operator=(const TerminalSession&) = delete;

    // Opens the controlling terminal; false when the process has none.
    bool open();
    bool isOpen() const { return fd >= 0; }
    int descriptor() const { return fd; }

    // Keys one at a time, unechoed; the terminal's own signal keys (Ctrl-C,
    // Ctrl-Z, Ctrl-\) still work, and output still ends lines with CR LF.
    // With `mouseReporting`, SGR mouse reports (with motion) go on too.
    void enterInputMode(bool mouseReporting);
    // The alternate screen, for a program that draws on the page.
    void enterDisplay(const TerminalCodes& codes, int rows);
    bool displayOn() const { return display; }
    // After a stop and resume: the modes again, and the page taken again
    // if the stop gave the terminal back. A stop that did not left the page
    // on: entering it again would save the page's cursor over the one to
    // put back at the end.
    void reenter(bool terminalGivenBack);
    // Everything undone, in the reverse order.
    void leave();

    // The terminal's size; 25 x 80 when it does not say.
    void size(int* rows, int* cols) const;
    // Writes it all, with the signals that restore the terminal held off.
    void write(const std::string& bytes) const;

private:
    std::string enterBytes(bool alternate) const;
    std::string leaveBytes() const;
    void arm() const;

    int fd = -1;
    termios original{};
    termios keyMode{};
    bool input = false;
    bool mouse = false;
    bool display = false;
    // The system lets this process put typing back into the terminal.
    bool pushBack = false;
    const TerminalCodes* codes = nullptr;
    int lastRow = 24;
};

}  // namespace pc::term

#endif
