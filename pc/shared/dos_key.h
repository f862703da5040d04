// A key as DOS reads it from the PC keyboard: one byte for a character or
// a control key, or 00h and a second byte for the cursor, editing and
// function keys and the Alt-letters. Each front end turns its own key
// events into these.
#ifndef PC_SHARED_DOS_KEY_H
#define PC_SHARED_DOS_KEY_H

#include <cstdint>
#include <string>

namespace pc {

struct DosKey {
    enum class Kind { None, Byte, Extended };
    Kind kind = Kind::None;
    // Byte: the key's byte. Extended: the byte that follows 00h.
    uint8_t code = 0;

    static DosKey byte(uint8_t code) { return {Kind::Byte, code}; }
    static DosKey extended(uint8_t code) { return {Kind::Extended, code}; }
};

// The key as text, for tests and traces: "nothing", "61h", "00h 48h".
std::string describe(const DosKey& key);

}  // namespace pc

#endif
