// Standard input that is not a terminal, as the keyboard: a byte at a time,
// as DOS reads redirected input, and never a read that waits, since the
// front end waits on the terminal at the same time.
#ifndef PC_TERMINAL_REDIRECTED_KEYBOARD_H
#define PC_TERMINAL_REDIRECTED_KEYBOARD_H

#include <cstdint>

namespace pc::term {

class RedirectedKeyboard {
public:
    RedirectedKeyboard() = default;
    ~RedirectedKeyboard();
    RedirectedKeyboard(const RedirectedKeyboard&) = delete;
    RedirectedKeyboard& operator=(const RedirectedKeyboard&) = delete;

    // Takes `fd` (standard input) as the keyboard.
    void open(int fd);
    // The descriptor whose readiness means a byte or the end; -1 for none.
    int watched() const { return source; }

    enum class Got { Byte, Nothing, End };
    Got read(uint8_t* byte);

private:
    int source = -1;
    // Our own description of the same pipe or device, non-blocking without
    // changing the one the shell and its other jobs share; -1 where reads
    // cannot wait (a file) or where there is none to have.
    int own = -1;
    bool socket = false;
};

}  // namespace pc::term

#endif
