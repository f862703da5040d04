// Standard input as the keyboard, when it is a file or a pipe, as DOS
// redirection makes it. A thread reads it, so the front end waits on the
// console and on these bytes at once; a pipe cannot be waited on itself.
#ifndef PC_WINDOWS_KEYBOARD_READER_H
#define PC_WINDOWS_KEYBOARD_READER_H

#include <windows.h>

#include <cstdint>
#include <deque>
#include <mutex>

namespace pc::win {

class KeyboardReader {
public:
    // Starts reading `source`, which it does not own.
    explicit KeyboardReader(HANDLE source);
    ~KeyboardReader();
    KeyboardReader(const KeyboardReader&) = delete;
    KeyboardReader& operator=(const KeyboardReader&) = delete;

    // Signalled while a byte waits or the input has ended.
    HANDLE ready() const { return event; }
    // Takes the next byte; false when none waits.
    bool take(uint8_t* byte);
    // True once every byte has been taken and the input has ended.
    bool ended();

private:
    static DWORD WINAPI run(void* self);
    void read();

    HANDLE source;
    HANDLE event;
    HANDLE thread = nullptr;
    std::mutex lock;
    std::deque<uint8_t> bytes;
    bool finished = false;
};

}  // namespace pc::win

#endif
