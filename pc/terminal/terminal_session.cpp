#include "pc/terminal/terminal_session.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include "pc/terminal/signal_handlers.h"
#include "pc/terminal/terminal_io.h"

namespace pc::term {

namespace {
// Button presses and releases, motion with or without a button, as SGR
// reports (which carry any column, unlike the legacy ones).
constexpr char kMouseOn[] = "\x1b[?1000h\x1b[?1002h\x1b[?1003h\x1b[?1006h";
constexpr char kMouseOff[] = "\x1b[?1006l\x1b[?1003l\x1b[?1002l\x1b[?1000l";
}  // namespace

TerminalSession::~TerminalSession() {
    leave();
    if (fd >= 0) ::close(fd);
}

bool TerminalSession::open() {
    if (fd >= 0) return true;
    // A description of our own: non-blocking here changes nothing for the
    // shell and the other processes that share the terminal through the
    // descriptors they inherited, even if this process dies unable to undo
    // it.
    int opened = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
    if (opened < 0) return false;
    if (tcgetattr(opened, &original) != 0) {
        ::close(opened);
        return false;
    }
    fd = opened;
    pushBack = typingCanBePushedBack();
    return true;
}

void TerminalSession::size(int* rows, int* cols) const {
    winsize ws{};
    if (fd >= 0 && ioctl(fd, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0) {
        *rows = ws.ws_row;
        *cols = ws.ws_col;
        return;
    }
    *rows = 25;
    *cols = 80;
}

void TerminalSession::write(const std::string& bytes) const {
    if (fd < 0 || bytes.empty()) return;
    SignalBlock block;
    writeToTerminal(fd, bytes.data(), bytes.size());
}

std::string TerminalSession::enterBytes(bool alternate) const {
    std::string out;
    if (mouse) out += kMouseOn;
    if (display) {
        if (alternate) out += codes->enterAlternate;
        out += codes->hideCursor;
    }
    return out;
}

std::string TerminalSession::leaveBytes() const {
    std::string out;
    if (mouse) out += kMouseOff;
    if (display) {
        out += codes->resetStyle;
        out += codes->leaveLineDrawing;
        out += codes->resetCursorShape;
        out += codes->showCursor;
        if (!codes->leaveAlternate.empty()) {
            out += codes->leaveAlternate;
        } else {
            // No alternate screen: the page stays, and the shell goes on
            // below it.
            out += codes->moveTo(lastRow, 0);
            out += "\r\n";
        }
    }
    if (mouse) out += kStatusQuery;
    return out;
}

void TerminalSession::arm() const {
    RestoreRecord record;
    record.fd = fd;
    record.original = original;
    record.leave = leaveBytes();
    record.dropInput = mouse;
    record.pushBack = pushBack;
    armRestore(record);
}

void TerminalSession::enterInputMode(bool mouseReporting) {
    if (fd < 0 || input) return;
    keyMode = original;
    keyMode.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO | ECHONL | IEXTEN));
    keyMode.c_lflag |= ISIG;
    keyMode.c_iflag &= static_cast<tcflag_t>(~(ICRNL | INLCR | IGNCR | IXON | ISTRIP | INPCK));
    keyMode.c_oflag |= OPOST | ONLCR;
    keyMode.c_cflag |= CS8;
    keyMode.c_cc[VMIN] = 1;
    keyMode.c_cc[VTIME] = 0;
    // The record and the terminal change together: a signal between the two
    // would put back, or drop input, on a terminal not in the mode it thinks.
    SignalBlock block;
    input = true;
    mouse = mouseReporting;
    arm();
    tcsetattr(fd, TCSADRAIN, &keyMode);
    write(enterBytes(true));
}

void TerminalSession::enterDisplay(const TerminalCodes& displayCodes, int rows) {
    if (fd < 0 || display) return;
    codes = &displayCodes;
    display = true;
    lastRow = (rows < 25 ? rows : 25) - 1;
    arm();
    std::string out;
    out += codes->enterAlternate;
    out += codes->hideCursor;
    write(out);
}

void TerminalSession::reenter(bool terminalGivenBack) {
    if (fd < 0 || (!input && !display)) return;
    SignalBlock block;
    arm();
    if (input) tcsetattr(fd, TCSADRAIN, &keyMode);
    write(enterBytes(terminalGivenBack));
}

void TerminalSession::leave() {
    if (fd < 0 || (!input && !display)) return;
    SignalBlock block;
    restoreTerminalNow();
    disarmRestore();
    input = mouse = display = false;
}

}  // namespace pc::term
