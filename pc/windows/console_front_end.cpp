/*
 * Puts a DOS program's screen and input on a Windows console. Each wait first shows the page if
 * the display is on, then delivers one redirected byte or blocks until the console or the
 * redirected input has something. The session is entered in steps, input at the first wait and
 * display once the program has drawn, and is left by finish() or fail(). A non-null keyboard means
 * redirected keys still come before the console's.
 */
#include "pc/windows/console_front_end.h"

#include <io.h>

#include <cstdlib>

#include "pc/virtual/input_delivery.h"
#include "pc/windows/console_keys.h"

namespace pc::win {

namespace {

// Standard input is the keyboard when it is not the console itself.
bool keyboardRedirected() {
    // Only a console handle has a console mode, so a failure on a valid handle means a file, a
    // pipe or another device. Having no handle at all doesn't count as redirected.
    HANDLE standardInput = GetStdHandle(STD_INPUT_HANDLE);
    DWORD mode = 0;
    return standardInput != nullptr && standardInput != INVALID_HANDLE_VALUE &&
           !GetConsoleMode(standardInput, &mode);
}

}  // namespace

ConsoleFrontEnd::ConsoleFrontEnd(const char* name) : program(name) {
    if (keyboardRedirected())
        keyboard = std::make_unique<KeyboardReader>(GetStdHandle(STD_INPUT_HANDLE));
}

virt::MachineConfig ConsoleFrontEnd::machineConfig() {
    virt::MachineConfig config;
    // Asks for the console alone, since mouse events come from it even while the keys are
    // redirected.
    config.mousePresent = session.input() != nullptr;
    return config;
}

// Never returns, and callers rely on that. The session is left by hand, before the message,
// because std::exit doesn't destroy automatic objects.
void ConsoleFrontEnd::fail(const std::string& why) {
    session.leave();
    std::string line = program + ": " + why + "\n";
    _write(2, line.data(), static_cast<unsigned>(line.size()));
    std::exit(1);
}

void ConsoleFrontEnd::startInput() {
    inputStarted = true;
    if (session.input() == nullptr && keyboard == nullptr) fail("no console to read keys from");
    session.enterInputMode();
}

void ConsoleFrontEnd::present(virt::Machine& machine) {
    shown.read(machine.video());
    PageRectangle area = shown.before() != nullptr
                             ? changedRectangle(*shown.before(), shown.page())
                             : PageRectangle{0, 0, kPageColumns - 1, kPageRows - 1};
    session.writeCells(shown.page(), area);
    const virt::ShownCursor& cursor = shown.cursor();
    if (shown.cursorChanged()) session.setCursor(cursor.shape, cursor.col, cursor.row);
    shown.presented();
}

void ConsoleFrontEnd::readConsole(virt::Machine& machine) {
    // Takes up to 64 records at a time; while more are waiting the console's handle stays
    // signalled, so the next wait returns at once.
    INPUT_RECORD records[64];
    DWORD count = 0;
    if (!ReadConsoleInputW(session.input(), records, 64, &count)) fail("cannot read the console");
    COORD origin = session.windowOrigin();
    std::vector<MouseChange> changes;
    for (DWORD i = 0; i < count; ++i) {
        const INPUT_RECORD& record = records[i];
        if (record.EventType == KEY_EVENT) {
            // Redirected keys come first; the console's are not the program's
            // until those end, as with DOS redirection.
            if (keyboard != nullptr) continue;
            DosKey key = dosKeyFor(record.Event.KeyEvent);
            WORD repeats =
                record.Event.KeyEvent.wRepeatCount > 0 ? record.Event.KeyEvent.wRepeatCount : 1;
            for (WORD n = 0; n < repeats; ++n) virt::deliverKey(machine, key);
        } else if (record.EventType == MOUSE_EVENT) {
            changes.clear();
            mouse.feed(record.Event.MouseEvent, origin.X, origin.Y, changes);
            for (const MouseChange& change : changes) virt::deliverMouse(machine, change);
        }
    }
}

void ConsoleFrontEnd::waitForInput(virt::Machine& machine) {
    if (!inputStarted) startInput();
    // The display is entered only once the program has drawn, so one that never draws needs no
    // console output.
    if (machine.programDrew() && !session.displayOn()) {
        if (!session.hasOutput()) fail("no console to show the screen on");
        if (!session.enterDisplay()) fail("the console refused a screen buffer");
    }
    if (session.displayOn()) present(machine);

    if (keyboard != nullptr) {
        uint8_t byte;
        if (keyboard->take(&byte)) {
            virt::deliverKey(machine, DosKey::byte(byte));
            return;
        }
        if (keyboard->ended()) {
            // The redirected keys are used up: the console's keyboard takes
            // over, from what was typed at it meanwhile.
            keyboard.reset();
        }
    }
    HANDLE waitables[2];
    DWORD count = 0;
    // The console goes first, so index 0 means the console whenever there is one. The wait reports
    // the lowest signalled index, so the console is served first when both are ready.
    if (session.input() != nullptr) waitables[count++] = session.input();
    if (keyboard != nullptr) waitables[count++] = keyboard->ready();
    if (count == 0) fail("no console to read keys from");
    // Blocks until the console or the redirected keys have something: no
    // timer, so an idle program costs nothing.
    DWORD woke = WaitForMultipleObjects(count, waitables, FALSE, INFINITE);
    if (woke == WAIT_FAILED) fail("cannot wait for the console");
    // When the redirected keys end the wait, nothing is delivered here; the next call takes their
    // byte.
    if (session.input() != nullptr && woke == WAIT_OBJECT_0) readConsole(machine);
}

void ConsoleFrontEnd::finish(virt::Machine& machine) {
    if (session.displayOn()) present(machine);
    session.leave();
}

}  // namespace pc::win
