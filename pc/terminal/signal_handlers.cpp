#include "pc/terminal/signal_handlers.h"

#include <errno.h>
#include <unistd.h>

#include <cstring>

#include "pc/terminal/terminal_io.h"

namespace pc::term {

namespace {

constexpr int kFatalSignals[] = {SIGINT, SIGTERM, SIGHUP,  SIGQUIT, SIGSEGV, SIGBUS, SIGFPE,
                                 SIGILL, SIGABRT, SIGTRAP, SIGSYS,  SIGXCPU, SIGXFSZ};

// The armed record, in storage a handler may read: no allocation there.
constexpr size_t kLeaveCapacity = 1024;
struct ArmedRecord {
    volatile sig_atomic_t armed = 0;
    int fd = -1;
    termios original{};
    char leave[kLeaveCapacity] = {};
    size_t leaveLength = 0;
    bool dropInput = false;
    bool pushBack = false;
};
ArmedRecord record;

volatile sig_atomic_t resumed = 0;
volatile sig_atomic_t givenBackForStop = 0;
volatile sig_atomic_t resized = 0;
bool installed = false;

void unblock(int sig) {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, sig);
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
}

void onFatal(int sig) {
    int savedErrno = errno;
    restoreTerminalNow();
    // SA_RESETHAND has put the default action back: raising the signal again
    // ends the process the way the signal would have.
    signal(sig, SIG_DFL);
    unblock(sig);
    raise(sig);
    errno = savedErrno;
}

void onStop(int);

void catchStop() {
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_handler = onStop;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTSTP, &action, nullptr);
}

void onStop(int) {
    int savedErrno = errno;
    restoreTerminalNow();
    givenBackForStop = 1;
    signal(SIGTSTP, SIG_DFL);
    unblock(SIGTSTP);
    raise(SIGTSTP);  // the process stops here until it is continued
    catchStop();
    resumed = 1;
    errno = savedErrno;
}

void onContinue(int) { resumed = 1; }
void onResize(int) { resized = 1; }

void handle(int sig, void (*handler)(int), int flags) {
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_handler = handler;
    action.sa_flags = flags;
    sigemptyset(&action.sa_mask);
    sigaction(sig, &action, nullptr);
}

sigset_t handledSignals() {
    sigset_t set;
    sigemptyset(&set);
    for (int sig : kFatalSignals) {
        // A fault while blocked would be fatal without a restore; never block them.
        if (sig == SIGSEGV || sig == SIGBUS || sig == SIGFPE || sig == SIGILL) continue;
        sigaddset(&set, sig);
    }
    sigaddset(&set, SIGTSTP);
    sigaddset(&set, SIGCONT);
    sigaddset(&set, SIGWINCH);
    return set;
}

}  // namespace

void installSignalHandlers() {
    if (installed) return;
    installed = true;
    for (int sig : kFatalSignals) {
        struct sigaction old;
        sigaction(sig, nullptr, &old);
        // A signal the parent told us to ignore stays ignored (nohup).
        if (old.sa_handler == SIG_IGN) continue;
        handle(sig, onFatal, SA_RESETHAND | SA_NODEFER);
    }
    struct sigaction old;
    sigaction(SIGTSTP, nullptr, &old);
    if (old.sa_handler != SIG_IGN) catchStop();
    handle(SIGCONT, onContinue, SA_RESTART);
    handle(SIGWINCH, onResize, SA_RESTART);
}

void armRestore(const RestoreRecord& next) {
    SignalBlock block;
    record.armed = 0;
    record.fd = next.fd;
    record.original = next.original;
    size_t length = next.leave.size() < kLeaveCapacity ? next.leave.size() : kLeaveCapacity;
    std::memcpy(record.leave, next.leave.data(), length);
    record.leaveLength = length;
    record.dropInput = next.dropInput;
    record.pushBack = next.pushBack;
    record.armed = 1;
}

void disarmRestore() {
    SignalBlock block;
    record.armed = 0;
}

void restoreTerminalNow() {
    if (!record.armed) return;
    bool there = writeToTerminal(record.fd, record.leave, record.leaveLength);
    if (there && record.dropInput) {
        // Still in the key mode: the reports and the answer are neither
        // echoed nor held back as an unfinished line.
        TypedAhead typed;
        dropInputUntilStatusAnswer(record.fd, kStatusAnswerLimitMs, &typed);
        if (record.pushBack) pushBackTyping(record.fd, &typed, record.original);
    }
    tcsetattr(record.fd, TCSADRAIN, &record.original);
}

bool takeResumed(bool* terminalGivenBack) {
    if (!resumed) return false;
    resumed = 0;
    *terminalGivenBack = givenBackForStop != 0;
    givenBackForStop = 0;
    return true;
}

bool takeResized() {
    if (!resized) return false;
    resized = 0;
    return true;
}

SignalBlock::SignalBlock() {
    sigset_t set = handledSignals();
    sigprocmask(SIG_BLOCK, &set, &previous);
}

SignalBlock::~SignalBlock() { sigprocmask(SIG_SETMASK, &previous, nullptr); }

}  // namespace pc::term
