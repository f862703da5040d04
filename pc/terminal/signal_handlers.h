// Putting the terminal back whatever ends the program. The session arms a
// record of what to undo; the handlers of the fatal signals undo it with
// async-signal-safe calls only, then let the signal do its default work, so
// the exit status (and any core) stay the signal's. Ctrl-Z undoes it, stops,
// and on resume leaves the redoing to the main loop.
#ifndef PC_TERMINAL_SIGNAL_HANDLERS_H
#define PC_TERMINAL_SIGNAL_HANDLERS_H

#include <signal.h>
#include <termios.h>

#include <cstddef>
#include <string>

namespace pc::term {

// What brings the terminal back to how it was.
struct RestoreRecord {
    int fd = -1;
    termios original{};
    // Written first: modes off, alternate screen left. With `dropInput`, it
    // ends with a status query, and what the terminal sends up to the answer
    // is dropped: mouse reports it sent before it read "mouse off". What the
    // user typed meanwhile is put back for the shell where `pushBack` says
    // the system allows it.
    std::string leave;
    bool dropInput = false;
    bool pushBack = false;
};

// How long a terminal may take to answer the status query at the end. A
// link that adds a quarter of a second each way answers in half of it; a
// terminal that never answers costs the user this long at every exit and
// stop. Past it, a late report (or the late answer) reaches the shell.
constexpr int kStatusAnswerLimitMs = 1000;

// Installs the handlers once. Until a record is armed they change nothing
// but let the signal take its default course.
void installSignalHandlers();
void armRestore(const RestoreRecord& record);
void disarmRestore();
// Undoes the armed record now (also from a signal handler).
void restoreTerminalNow();

// Set by the handlers, cleared by reading. After a resume,
// `terminalGivenBack` says whether the stop before it put the terminal back
// first (Ctrl-Z, caught) or left it as the program had it (SIGSTOP, which
// no handler sees).
bool takeResumed(bool* terminalGivenBack);
bool takeResized();

// Holds off the handled signals for a while, so a signal never cuts a
// sequence written to the terminal in two, nor finds the record half-made.
class SignalBlock {
public:
    SignalBlock();
    ~SignalBlock();
    SignalBlock(const SignalBlock&) = delete;
    SignalBlock& operator=(const SignalBlock&) = delete;
    // The mask from before: the one to wait with.
    const sigset_t& before() const { return previous; }

private:
    sigset_t previous;
};

}  // namespace pc::term

#endif
