// The keyboard as DOS sees it: a queue of key bytes, an extended key queued
// as 00h followed by its scan code.
#ifndef PC_VIRTUAL_KEYBOARD_H
#define PC_VIRTUAL_KEYBOARD_H

#include <cstddef>
#include <cstdint>
#include <deque>

namespace pc::virt {

class Keyboard {
public:
    void type(uint8_t byte) { queue.push_back(byte); }
    void typeExtended(uint8_t scanCode) {
        queue.push_back(0);
        queue.push_back(scanCode);
    }
    bool empty() const { return queue.empty(); }
    size_t size() const { return queue.size(); }
    uint8_t take() {
        uint8_t byte = queue.front();
        queue.pop_front();
        return byte;
    }

private:
    std::deque<uint8_t> queue;
};

}  // namespace pc::virt

#endif
