/*
 * A thread moves bytes from the source into a queue that take empties. One lock guards the queue,
 * the end flag and changes to the event, so the event agrees with what waits.
 */
#include "pc/windows/keyboard_reader.h"

namespace pc::win {

KeyboardReader::KeyboardReader(HANDLE source)
    : source(source), event(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {
    thread = CreateThread(nullptr, 0, run, this, 0, nullptr);
    // Without a thread the input counts as ended, so no one waits for bytes that cannot come.
    if (thread == nullptr) {
        std::lock_guard<std::mutex> guard(lock);
        finished = true;
        SetEvent(event);
    }
}

KeyboardReader::~KeyboardReader() {
    if (thread != nullptr) {
        // A read of a pipe that never ends is called off; where the system
        // cannot do that, the thread goes before the object it reads into.
        CancelSynchronousIo(thread);
        if (WaitForSingleObject(thread, 100) != WAIT_OBJECT_0) TerminateThread(thread, 0);
        CloseHandle(thread);
    }
    CloseHandle(event);
}

DWORD WINAPI KeyboardReader::run(void* self) {
    static_cast<KeyboardReader*>(self)->read();
    return 0;
}

void KeyboardReader::read() {
    for (;;) {
        uint8_t buffer[512];
        DWORD got = 0;
        BOOL ok = ReadFile(source, buffer, sizeof buffer, &got, nullptr);
        // Locked only after ReadFile returns, so a blocked read never holds up take or ended.
        std::lock_guard<std::mutex> guard(lock);
        if (!ok || got == 0) {
            finished = true;
            SetEvent(event);
            return;
        }
        bytes.insert(bytes.end(), buffer, buffer + got);
        SetEvent(event);
    }
}

bool KeyboardReader::take(uint8_t* byte) {
    std::lock_guard<std::mutex> guard(lock);
    if (bytes.empty()) return false;
    *byte = bytes.front();
    bytes.pop_front();
    // The event is manual-reset, so it is cleared here; after the end it stays signalled.
    if (bytes.empty() && !finished) ResetEvent(event);
    return true;
}

bool KeyboardReader::ended() {
    std::lock_guard<std::mutex> guard(lock);
    return finished && bytes.empty();
}

}  // namespace pc::win
