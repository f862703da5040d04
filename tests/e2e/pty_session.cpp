/*
 * Forks twice to put a program under a terminal: the test process forks a small shell onto the
 * slave side of a pseudo-terminal, and that shell forks the program as its foreground job. Program
 * output comes back through the master side into libvterm, while pid, stops and exit come back as
 * lines on a report pipe; a control pipe carries the request to continue. The test side has no
 * thread of its own: readReports drains both sources, and the waiting methods are loops around it.
 * The emulated screen and the job's state therefore catch up with the program only while one of
 * those methods runs.
 */
#include "tests/e2e/pty_session.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <utmp.h>
#include <vterm.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace e2e {

namespace {

using Clock = std::chrono::steady_clock;

// The steady clock keeps timeouts right when the wall clock is set during a test.
int elapsedMs(Clock::time_point since) {
    return static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - since).count());
}

// One write may take only part of the bytes, so the loop goes on from where it stopped. An
// interrupted write is tried again; any other error returns with the rest unsent.
void writeAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (put < 0) {
            if (errno == EINTR) continue;
            return;
        }
        done += static_cast<size_t>(put);
    }
}

// A line is one letter and a number, such as "P 4242": P carries the pid, S and X a raw wait
// status. At most 14 characters, it fits the buffer and goes into the pipe in one piece.
void report(int fd, char kind, int value) {
    char line[32];
    int n = std::snprintf(line, sizeof line, "%c %d\n", kind, value);
    ssize_t ignored = ::write(fd, line, static_cast<size_t>(n));
    (void)ignored;
}

// The harness's own encoder, not the front end's: what the terminal shows is
// checked against an encoding the code under test did not produce.
void appendUtf8(std::string& out, uint32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        // Three bytes carry 4, 6 and 6 bits: U+2500 gives 0xE2 0x94 0x80.
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// The pseudo-terminal's first process: a shell with one foreground job.
[[noreturn]] void runShell(const std::vector<std::string>& argv, const PtyOptions& options,
                           int reportFd, int controlFd) {
    // SIGTTOU matters most: the shell is in a background group while the job runs, and taking the
    // terminal back with tcsetpgrp would otherwise stop it. The others keep keys typed at the
    // terminal, or its hang-up, from ending the shell before it has reported.
    for (int sig : {SIGTTOU, SIGTTIN, SIGTSTP, SIGINT, SIGQUIT, SIGHUP}) ::signal(sig, SIG_IGN);
    // Nothing the test process had open lives on here: a pipe's far end
    // must close when the test closes it.
    long highest = sysconf(_SC_OPEN_MAX);
    // Descriptors 0 to 2 are the terminal and stay. The bound is the smaller of the system's limit
    // and 4096, and 4096 when sysconf gives no limit.
    for (int fd = 3; fd < (highest > 0 && highest < 4096 ? highest : 4096); ++fd) {
        if (fd != reportFd && fd != controlFd) close(fd);
    }
    pid_t job = fork();
    if (job == 0) {
        // The shell makes the same two calls after its fork, so the job has its group and the
        // foreground whichever process runs first. Here they must come before the signals are
        // reset, while SIGTTOU is still ignored from the shell.
        setpgid(0, 0);
        tcsetpgrp(0, getpid());
        for (int sig : {SIGTTOU, SIGTTIN, SIGTSTP, SIGINT, SIGQUIT, SIGHUP, SIGPIPE})
            ::signal(sig, SIG_DFL);
        // After the defaults, so that these win. An ignored signal stays ignored across execv.
        for (int sig : options.ignoredSignals) ::signal(sig, SIG_IGN);
        sigset_t none;
        // The signal mask is inherited through fork and execv, so one set in the test process
        // would otherwise reach the program.
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        rlimit noCore = {0, 0};
        // Keeps a crashing program from leaving a core file behind.
        setrlimit(RLIMIT_CORE, &noCore);
        if (!options.stdinFile.empty()) {
            int fd = open(options.stdinFile.c_str(), O_RDONLY);
            // The test sees this as an ordinary exit of the program with code 126, and a failed
            // execv below as code 127.
            if (fd < 0) _exit(126);
            dup2(fd, 0);
            close(fd);
        }
        if (!options.stdoutFile.empty()) {
            int fd = open(options.stdoutFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (fd < 0) _exit(126);
            dup2(fd, 1);
            close(fd);
        }
        setenv("TERM", options.term.c_str(), 1);
        setenv("LANG", options.locale.c_str(), 1);
        setenv("LC_ALL", options.locale.c_str(), 1);
        // Many terminal programs prefer these variables to the terminal's real size, so inherited
        // values would defeat the rows and columns asked for.
        unsetenv("LINES");
        unsetenv("COLUMNS");
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        // There is no search of PATH: the first argument has to be a path. The pipe ends are
        // close-on-exec and vanish here.
        execv(args[0], args.data());
        _exit(127);
    }
    setpgid(job, job);
    tcsetpgrp(0, job);
    // Sent after the foreground is handed over, so the constructor returns only when the job
    // already owns the terminal.
    report(reportFd, 'P', job);
    for (;;) {
        int status = 0;
        // WUNTRACED makes the wait return for a stop as well as for the end.
        pid_t got = waitpid(job, &status, WUNTRACED);
        if (got < 0) {
            if (errno == EINTR) continue;
            _exit(1);
        }
        if (WIFSTOPPED(status)) {
            // The terminal is taken back before the stop is reported, so a test that sees the stop
            // finds the shell in the foreground.
            tcsetpgrp(0, getpgrp());
            report(reportFd, 'S', status);
            char request = 0;
            // The shell sleeps here until resume writes a byte, whose value is not looked at. End
            // of file means the session is being torn down, and the whole job group is killed.
            if (::read(controlFd, &request, 1) != 1) {
                kill(-job, SIGKILL);
                _exit(1);
            }
            // Foreground first, then SIGCONT: a program continued in the background could be
            // stopped again by its first read from the terminal.
            tcsetpgrp(0, job);
            kill(-job, SIGCONT);
            continue;
        }
        report(reportFd, 'X', status);
        _exit(0);
    }
}

}  // namespace

// Sets up the emulator first, then the pipes and the terminal, then forks the shell, and returns
// once the program's pid is known. Any step that fails throws.
PtySession::PtySession(const std::vector<std::string>& argv, const PtyOptions& options) {
    vt = vterm_new(options.rows, options.cols);
    vterm_set_utf8(vt, 1);
    // libvterm calls this when it has an answer to a query in the bytes that feed passes on. The
    // answer goes to the program as if typed, or is kept in held.
    vterm_output_set_callback(
        vt,
        [](const char* s, size_t len, void* user) {
            auto* self = static_cast<PtySession*>(user);
            if (self->holding) {
                self->held.append(s, len);
            } else {
                writeAll(self->master, std::string(s, len));
            }
        },
        this);
    screen = vterm_obtain_screen(vt);
    vterm_screen_enable_altscreen(screen, 1);
    // libvterm keeps a pointer to this table, so it must outlive the constructor. One table serves
    // all sessions, since the session itself travels as the user pointer.
    static VTermScreenCallbacks callbacks = {};
    callbacks.settermprop = [](VTermProp prop, VTermValue* value, void* user) {
        return onTermProp(prop, value, user);
    };
    vterm_screen_set_callbacks(screen, &callbacks, this);
    vterm_screen_reset(screen, 1);

    int reportPipe[2];
    int controlPipe[2];
    if (pipe2(reportPipe, O_CLOEXEC) != 0 || pipe2(controlPipe, O_CLOEXEC) != 0) {
        throw std::runtime_error("pipe failed");
    }
    winsize ws{};
    ws.ws_row = static_cast<unsigned short>(options.rows);
    ws.ws_col = static_cast<unsigned short>(options.cols);
    int slave = -1;
    if (openpty(&master, &slave, nullptr, nullptr, &ws) != 0)
        throw std::runtime_error("openpty failed");
    // The modes before anything runs on the terminal: once the shell is
    // forked, the program may change them before this process runs again.
    tcgetattr(slave, &before);
    // Empties the stdio buffers so that the forked copy holds no test output that could be printed
    // a second time.
    std::fflush(nullptr);
    shell = fork();
    if (shell < 0) throw std::runtime_error("fork failed");
    if (shell == 0) {
        close(master);
        close(reportPipe[0]);
        close(controlPipe[1]);
        // Starts a new session with the slave as controlling terminal and as descriptors 0, 1 and
        // 2, which the shell's tcsetpgrp calls on descriptor 0 depend on.
        if (login_tty(slave) != 0) _exit(126);
        runShell(argv, options, reportPipe[1], controlPipe[0]);
    }
    // The child's ends must not stay open here: with them, the report pipe and the master would
    // never show a hang-up.
    close(slave);
    close(reportPipe[1]);
    close(controlPipe[0]);
    reports = reportPipe[0];
    control = controlPipe[1];
    fcntl(master, F_SETFD, FD_CLOEXEC);
    // The pid arrives as a P report. It can come before execv, so a program that cannot be
    // executed shows up as exit code 127, not as an exception here.
    waitUntil([this] { return program > 0; }, 5000);
    if (program <= 0) throw std::runtime_error("the program did not start");
}

PtySession::~PtySession() {
    if (!finished && program > 0) {
        if (stopped) kill(program, SIGCONT);
        kill(program, SIGKILL);
        waitExit(2000);
    }
    // A shell waiting at a stop is blocked on this pipe. Closing it must come before waitpid,
    // which would otherwise wait for a shell that is waiting for the test.
    if (control >= 0) close(control);
    if (shell > 0) {
        int status;
        waitpid(shell, &status, 0);
    }
    if (reports >= 0) close(reports);
    if (master >= 0) close(master);
    vterm_free(vt);
}

int PtySession::onTermProp(int prop, void* value, void* user) {
    auto* self = static_cast<PtySession*>(user);
    auto* v = static_cast<VTermValue*>(value);
    switch (prop) {
    case VTERM_PROP_CURSORVISIBLE: self->cursorShown = v->boolean != 0; break;
    case VTERM_PROP_CURSORSHAPE: self->shape = v->number; break;
    case VTERM_PROP_ALTSCREEN:
        self->alternate = v->boolean != 0;
        // Stays set once the program has left the alternate screen, so a test can ask after the
        // end.
        if (self->alternate) self->alternateEver = true;
        break;
    case VTERM_PROP_MOUSE: self->mouseMode = v->number; break;
    default: break;
    }
    return 1;
}

void PtySession::feed(const char* bytes, size_t size) {
    // settle measures silence by the growth of written, so it depends on recording being on.
    if (recording) written.append(bytes, size);
    vterm_input_write(vt, bytes, size);
}

// One round of poll with at most one read from each source. True when bytes came from either;
// false on a timeout, an interrupted poll or end of file.
bool PtySession::readReports(int timeoutMs) {
    pollfd fds[2] = {{master, POLLIN, 0}, {reports, POLLIN, 0}};
    int got = poll(fds, 2, timeoutMs);
    if (got <= 0) return false;
    bool any = false;
    if (fds[0].revents & POLLIN) {
        char buffer[4096];
        ssize_t n = ::read(master, buffer, sizeof buffer);
        if (n > 0) {
            feed(buffer, static_cast<size_t>(n));
            any = true;
        }
    }
    // A hang-up is read too, because the last report may still be in the pipe after the shell has
    // gone.
    if (fds[1].revents & (POLLIN | POLLHUP)) {
        char buffer[256];
        ssize_t n = ::read(reports, buffer, sizeof buffer);
        if (n > 0) {
            reportBuffer.append(buffer, static_cast<size_t>(n));
            size_t end;
            // A read may hold several lines or part of one; an unfinished line waits in
            // reportBuffer for the next read. "S 5247" sets stopped, with a status that means
            // stopped by signal 20.
            while ((end = reportBuffer.find('\n')) != std::string::npos) {
                std::string line = reportBuffer.substr(0, end);
                reportBuffer.erase(0, end + 1);
                int value = std::atoi(line.c_str() + 2);
                if (line[0] == 'P') program = value;
                if (line[0] == 'S') {
                    stopped = true;
                    status = value;
                }
                if (line[0] == 'X') {
                    finished = true;
                    status = value;
                }
            }
            any = true;
        }
    }
    return any;
}

// Lasts the full time even when output keeps arriving, since what is left is worked out anew after
// each read.
void PtySession::pump(int ms) {
    auto start = Clock::now();
    int left = ms;
    while (left > 0) {
        readReports(left);
        left = ms - elapsedMs(start);
    }
}

// The condition is tested before the first read, so one that already holds succeeds even with a
// timeout of 0. Reads last at most 50 ms, so it is tested again even when nothing arrives.
bool PtySession::waitUntil(const std::function<bool()>& ready, int timeoutMs) {
    auto start = Clock::now();
    while (!ready()) {
        int left = timeoutMs - elapsedMs(start);
        if (left <= 0) return false;
        readReports(left < 50 ? left : 50);
    }
    return true;
}

// The text may stand anywhere in the row, and an empty text matches at once.
bool PtySession::waitForText(int r, const std::string& text, int timeoutMs) {
    return waitUntil([&] { return row(r).find(text) != std::string::npos; }, timeoutMs);
}

// Silence is counted from the call or the last output, whichever is later: with 150 ms of quiet
// and output at 40 and 120 ms, it returns at about 270 ms. Reaching timeoutMs returns just as
// quietly.
void PtySession::settle(int quietMs, int timeoutMs) {
    auto start = Clock::now();
    auto lastOutput = Clock::now();
    size_t seen = written.size();
    while (elapsedMs(start) < timeoutMs) {
        readReports(10);
        if (written.size() != seen) {
            seen = written.size();
            lastOutput = Clock::now();
        } else if (elapsedMs(lastOutput) >= quietMs) {
            return;
        }
    }
}

void PtySession::send(const std::string& bytes) { writeAll(master, bytes); }

// SGR reports count from 1 and put the column first: button 0 at column 9, row 4 is sent as ESC
// [<0;10;5M. A release differs only in its final small m.
void PtySession::mousePress(int button, int col, int row) {
    send("\x1b[<" + std::to_string(button) + ";" + std::to_string(col + 1) + ";" +
         std::to_string(row + 1) + "M");
}

void PtySession::mouseRelease(int button, int col, int row) {
    send("\x1b[<" + std::to_string(button) + ";" + std::to_string(col + 1) + ";" +
         std::to_string(row + 1) + "m");
}

void PtySession::resize(int rows, int cols) {
    winsize ws{};
    ws.ws_row = static_cast<unsigned short>(rows);
    ws.ws_col = static_cast<unsigned short>(cols);
    vterm_set_size(vt, rows, cols);
    // A changed size makes the kernel send SIGWINCH to the foreground group; the emulator has its
    // new size before the redraw is read.
    ioctl(master, TIOCSWINSZ, &ws);
}

// Reaches the program alone, whereas a Ctrl-C sent as a key goes through the terminal to the whole
// foreground group.
void PtySession::signal(int sig) {
    if (program > 0) kill(program, sig);
}

void PtySession::writeAsShell(const std::string& text) {
    // O_NOCTTY keeps the slave from becoming the test's own controlling terminal. What is written
    // comes out at the master and reaches the emulator with the next read.
    int slave = open(ptsname(master), O_WRONLY | O_NOCTTY);
    if (slave < 0) throw std::runtime_error("the terminal could not be opened");
    writeAll(slave, text);
    close(slave);
}

void PtySession::setModes(const termios& modes) { tcsetattr(master, TCSANOW, &modes); }

std::string PtySession::row(int r) const {
    int rows = 0;
    int cols = 0;
    vterm_get_size(vt, &rows, &cols);
    std::string out;
    for (int c = 0; c < cols; ++c) out += cell(r, c).text;
    // Only trailing spaces go, so columns still line up from the left; a blank row gives an empty
    // string.
    size_t end = out.find_last_not_of(' ');
    return end == std::string::npos ? std::string() : out.substr(0, end + 1);
}

ScreenCell PtySession::cell(int r, int c) const {
    VTermScreenCell raw;
    std::memset(&raw, 0, sizeof raw);
    vterm_screen_get_cell(screen, VTermPos{r, c}, &raw);
    ScreenCell out;
    out.code = raw.chars[0];
    // An empty cell reads as a space but keeps code 0, while a space the program wrote has code
    // 0x20.
    if (raw.chars[0] == 0) {
        out.text = " ";
    } else {
        for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && raw.chars[i] != 0; ++i)
            appendUtf8(out.text, raw.chars[i]);
    }
    // A direct RGB colour gives -1 just as the default does; only palette colours have an index.
    out.foreground = VTERM_COLOR_IS_DEFAULT_FG(&raw.fg) || !VTERM_COLOR_IS_INDEXED(&raw.fg)
                         ? -1
                         : raw.fg.indexed.idx;
    out.background = VTERM_COLOR_IS_DEFAULT_BG(&raw.bg) || !VTERM_COLOR_IS_INDEXED(&raw.bg)
                         ? -1
                         : raw.bg.indexed.idx;
    out.bold = raw.attrs.bold;
    out.underline = raw.attrs.underline != 0;
    out.blink = raw.attrs.blink;
    out.reverse = raw.attrs.reverse;
    return out;
}

int PtySession::cursorRow() const {
    VTermPos pos;
    vterm_state_get_cursorpos(vterm_obtain_state(vt), &pos);
    return pos.row;
}

int PtySession::cursorCol() const {
    VTermPos pos;
    vterm_state_get_cursorpos(vterm_obtain_state(vt), &pos);
    return pos.col;
}

termios PtySession::modes() const {
    termios now{};
    tcgetattr(master, &now);
    return now;
}

namespace {

// In canonical mode the terminal counts only ended lines as readable, and a
// stray report is one line begun; with it off for a moment, every byte counts.
class UncookedSlave {
public:
    explicit UncookedSlave(int master) : fd(open(ptsname(master), O_RDWR | O_NOCTTY | O_NONBLOCK)) {
        if (fd < 0 || tcgetattr(fd, &saved) != 0) return;
        termios raw = saved;
        raw.c_lflag &= static_cast<tcflag_t>(~ICANON);
        // With both at 0, a read returns at once with whatever is there, and 0 when nothing is.
        raw.c_cc[VMIN] = 0;
        raw.c_cc[VTIME] = 0;
        changed = tcsetattr(fd, TCSANOW, &raw) == 0;
    }
    ~UncookedSlave() {
        // Only when the change took hold; otherwise saved may not contain the terminal's modes.
        if (changed) tcsetattr(fd, TCSANOW, &saved);
        if (fd >= 0) close(fd);
    }
    UncookedSlave(const UncookedSlave&) = delete;
    UncookedSlave& operator=(const UncookedSlave&) = delete;
    int descriptor() const { return changed ? fd : -1; }

private:
    int fd;
    termios saved{};
    bool changed = false;
};

}  // namespace

// Counts without consuming, and gives -1 when the terminal cannot be opened, changed or asked.
int PtySession::pendingInput() const {
    UncookedSlave slave(master);
    int count = 0;
    if (slave.descriptor() < 0 || ioctl(slave.descriptor(), FIONREAD, &count) != 0) return -1;
    return count;
}

std::string PtySession::takePendingInput() {
    UncookedSlave slave(master);
    if (slave.descriptor() < 0) return "(the terminal could not be read)";
    std::string out;
    char buffer[256];
    ssize_t n;
    while ((n = ::read(slave.descriptor(), buffer, sizeof buffer)) > 0)
        out.append(buffer, static_cast<size_t>(n));
    return out;
}

void PtySession::sendHeldAnswers(const std::string& typedAfter) {
    // Answers and keys go out together, so the program can meet them in a single read. Holding
    // stays as it was: later answers are still kept if it is on.
    send(held + typedAfter);
    held.clear();
}

// Also wakes when the program ends, so a program that exits instead of stopping gives false
// without using up the timeout.
bool PtySession::waitStopped(int timeoutMs) {
    return waitUntil([this] { return stopped || finished; }, timeoutMs) && stopped;
}

void PtySession::resume() {
    // No report tells of a continue, so the flag is cleared here; left set, the next waitStopped
    // would return at once for the old stop.
    stopped = false;
    writeAll(control, "c");
}

// Returns the raw wait status, so exit code 3 comes back as 768. Reading goes on after the exit
// report until 20 ms pass with nothing new.
int PtySession::waitExit(int timeoutMs) {
    if (!waitUntil([this] { return finished; }, timeoutMs)) return -1;
    // What the program wrote last may still be on its way.
    while (readReports(20)) {
    }
    return status;
}

// Compares field by field, because the bytes of a whole termios may include padding.
bool sameModes(const termios& a, const termios& b) {
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
           a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0 &&
           cfgetispeed(&a) == cfgetispeed(&b) && cfgetospeed(&a) == cfgetospeed(&b);
}

// Shows the flags in octal. Speeds and the other control characters are left out, so two sets that
// sameModes tells apart can print alike.
std::string describeModes(const termios& t) {
    char text[128];
    std::snprintf(text, sizeof text, "iflag %o oflag %o cflag %o lflag %o vmin %d vtime %d",
                  t.c_iflag, t.c_oflag, t.c_cflag, t.c_lflag, t.c_cc[VMIN], t.c_cc[VTIME]);
    return text;
}

TempFile::TempFile(const std::string& contents, const std::string& suffix) {
    std::string pattern = "/tmp/textmode-e2e-XXXXXX" + suffix;
    // mkstemps writes the chosen name over the X's, so it needs a writable, terminated buffer, and
    // the suffix length to find them.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    int fd = mkstemps(buffer.data(), static_cast<int>(suffix.size()));
    if (fd < 0) throw std::runtime_error("mkstemps failed");
    name = buffer.data();
    writeAll(fd, contents);
    close(fd);
}

TempFile::~TempFile() { unlink(name.c_str()); }

// Reads the file anew on each call, so it shows what a program has written there since.
std::string TempFile::contents() const {
    std::ifstream in(name, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

std::string programPath(const std::string& name) {
    return std::string(TEXTMODE_BINARY_DIR) + "/" + name;
}

}  // namespace e2e
