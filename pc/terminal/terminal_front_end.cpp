#include "pc/terminal/terminal_front_end.h"

#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <vector>

#include "messages/message_format.h"
#include "pc/terminal/input_wait.h"
#include "pc/terminal/signal_handlers.h"
#include "pc/virtual/input_delivery.h"
#include "pc/virtual/page_view.h"

namespace pc::term {

TerminalFrontEnd::TerminalFrontEnd(const char* name)
    : program(name),
      utf8(virt::localeEncoding() == TextEncoding::Utf8),
      display(codes, utf8),
      decoder(utf8) {
    codesLoaded = TerminalCodes::load(std::getenv("TERM"), &codes, &codesProblem);
    for (const auto& key : codes.keys) decoder.addKey(key.first, InputEvent::extended(key.second));
    installSignalHandlers();
    session.open();
    keyboardFromStandardInput = isatty(0) == 0;
    if (keyboardFromStandardInput) keyboard.open(0);
}

virt::MachineConfig TerminalFrontEnd::machineConfig() {
    virt::MachineConfig config;
    if (codesLoaded && codes.depth == ColourDepth::None) config.adapter = virt::Adapter::Monochrome;
    return config;
}

void TerminalFrontEnd::fail(const std::string& why) {
    session.leave();
    standard.release();
    // The reason may hold TERM or another name from outside: it is quoted
    // as the programs' own messages are.
    std::string line;
    auto append = [](void* to, const char* bytes, size_t size) {
        static_cast<std::string*>(to)->append(bytes, size);
    };
    formatMessage(TextSink{append, &line}, standard.encoding(), "%s: %s\n", program.c_str(),
                  why.c_str());
    ssize_t ignored = ::write(2, line.data(), line.size());
    (void)ignored;
    std::exit(1);
}

void TerminalFrontEnd::startInput() {
    inputStarted = true;
    if (!session.isOpen()) {
        if (!keyboardFromStandardInput) fail("no terminal to read keys from");
        return;
    }
    // Mouse reporting only where the terminal can be addressed at all.
    session.enterInputMode(codesLoaded);
}

void TerminalFrontEnd::startDisplay() {
    if (!session.isOpen()) fail("no terminal to show the screen on");
    if (!codesLoaded) fail(codesProblem);
    int rows = 0;
    int cols = 0;
    session.size(&rows, &cols);
    display.setSize(rows, cols);
    session.enterDisplay(codes, rows);
    standard.holdTerminalOutput(true);
}

void TerminalFrontEnd::present(virt::Machine& machine) {
    const virt::Video& video = machine.video();
    PageImage image;
    image.cells = virt::shownCells(video);
    virt::ShownCursor cursor = virt::shownCursor(video);
    image.cursor = cursor.shape;
    image.cursorRow = cursor.row;
    image.cursorCol = cursor.col;
    session.write(display.update(image));
}

void TerminalFrontEnd::deliver(virt::Machine& machine, const std::vector<InputEvent>& events) {
    // The terminal's keys are the program's only once redirected keys end.
    for (const InputEvent& event : events) {
        switch (event.kind) {
        case InputEvent::Kind::Key:
            if (!keyboardFromStandardInput) virt::deliverKey(machine, DosKey::byte(event.code));
            break;
        case InputEvent::Kind::ExtendedKey:
            if (!keyboardFromStandardInput) virt::deliverKey(machine, DosKey::extended(event.code));
            break;
        case InputEvent::Kind::MouseMove:
            virt::deliverMouse(machine, {MouseChange::Kind::Move, event.col, event.row});
            break;
        case InputEvent::Kind::MousePress:
            virt::deliverMouse(machine,
                               {MouseChange::Kind::Press, event.col, event.row, event.button});
            break;
        case InputEvent::Kind::MouseRelease:
            virt::deliverMouse(machine,
                               {MouseChange::Kind::Release, event.col, event.row, event.button});
            break;
        }
    }
}

InputReady TerminalFrontEnd::showAndWait(virt::Machine& machine) {
    // From the flags' check to the sleep, the signals that set them are held
    // off; the sleep lets them in, so one that comes in between (a resume, a
    // resize) ends it at once instead of after the next key.
    SignalBlock block;
    if (!inputStarted) startInput();
    if (machine.programDrew() && !session.displayOn()) startDisplay();
    bool terminalGivenBack = false;
    if (takeResumed(&terminalGivenBack)) {
        session.reenter(terminalGivenBack);
        display.invalidate();
    }
    if (takeResized()) {
        int rows = 0;
        int cols = 0;
        session.size(&rows, &cols);
        display.setSize(rows, cols);
    }
    if (session.displayOn()) present(machine);

    int terminalFd = session.isOpen() && !terminalGone ? session.descriptor() : -1;
    RedirectedKeyboard* keys = keyboardFromStandardInput ? &keyboard : nullptr;
    if (terminalFd < 0 && keys == nullptr) fail("no terminal to read keys from");
    // No timeout but the one that tells a lone Esc from a sequence.
    int timeout = decoder.pending() ? kSequenceTimeoutMs : -1;
    return waitForInputBytes(terminalFd, keys, timeout, block.before());
}

void TerminalFrontEnd::waitForInput(virt::Machine& machine) {
    InputReady ready = showAndWait(machine);

    if (ready.keyboardEnded) {
        // The redirected keys are used up: the terminal's keyboard takes
        // over, from what was typed at it in this very wait.
        keyboardFromStandardInput = false;
    }
    std::vector<InputEvent> events;
    if (!ready.terminal.empty()) {
        decoder.feed(ready.terminal, events);
    } else if (decoder.pending() && ready.timedOut) {
        decoder.flush(events);
    }
    deliver(machine, events);
    if (ready.keyboardByte) virt::deliverKey(machine, DosKey::byte(ready.byte));
    if (ready.terminalGone) {
        // The terminal hung up; its SIGHUP may not reach us, so do its work.
        terminalGone = true;
        if (!keyboardFromStandardInput) raise(SIGHUP);
    }
}

void TerminalFrontEnd::finish(virt::Machine& machine) {
    if (session.displayOn()) present(machine);
    session.leave();
    standard.release();
}

}  // namespace pc::term
