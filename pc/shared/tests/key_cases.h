// Every key that sends 00h and a code, as each front end gets it, with the
// BIOS's byte after 00h for the key alone, with Shift, with Ctrl and with
// Alt. Each front end's tests press every key with every mixture of
// modifiers through that front end's own mapping; the key table's test
// checks that every key has its case here.
#ifndef PC_SHARED_TESTS_KEY_CASES_H
#define PC_SHARED_TESTS_KEY_CASES_H

#include <cstdint>

#include "pc/shared/pc_keys.h"

// CASE(key, Windows virtual key, what xterm sends for the key alone, the
// DOM `key`, the terminfo capability, the four codes, shifted): shifted 1
// where the Windows and DOM key is this one only with Shift held. The
// virtual key is a token only the Windows tests expand.
// clang-format off
#define PC_KEY_CASES(CASE) \
    /*   key       Windows    xterm       DOM           terminfo alone shift ctrl  alt  shifted */ \
    CASE(Up,       VK_UP,     "\x1b[A",   "ArrowUp",    "kcuu1", 0x48, 0x48, 0x8D, 0x98, 0) \
    CASE(Down,     VK_DOWN,   "\x1b[B",   "ArrowDown",  "kcud1", 0x50, 0x50, 0x91, 0xA0, 0) \
    CASE(Left,     VK_LEFT,   "\x1b[D",   "ArrowLeft",  "kcub1", 0x4B, 0x4B, 0x73, 0x9B, 0) \
    CASE(Right,    VK_RIGHT,  "\x1b[C",   "ArrowRight", "kcuf1", 0x4D, 0x4D, 0x74, 0x9D, 0) \
    CASE(Home,     VK_HOME,   "\x1b[H",   "Home",       "khome", 0x47, 0x47, 0x77, 0x97, 0) \
    CASE(End,      VK_END,    "\x1b[F",   "End",        "kend",  0x4F, 0x4F, 0x75, 0x9F, 0) \
    CASE(PageUp,   VK_PRIOR,  "\x1b[5~",  "PageUp",     "kpp",   0x49, 0x49, 0x84, 0x99, 0) \
    CASE(PageDown, VK_NEXT,   "\x1b[6~",  "PageDown",   "knp",   0x51, 0x51, 0x76, 0xA1, 0) \
    CASE(Insert,   VK_INSERT, "\x1b[2~",  "Insert",     "kich1", 0x52, 0x52, 0x92, 0xA2, 0) \
    CASE(Delete,   VK_DELETE, "\x1b[3~",  "Delete",     "kdch1", 0x53, 0x53, 0x93, 0xA3, 0) \
    CASE(F1,       VK_F1,     "\x1bOP",   "F1",         "kf1",   0x3B, 0x54, 0x5E, 0x68, 0) \
    CASE(F2,       VK_F2,     "\x1bOQ",   "F2",         "kf2",   0x3C, 0x55, 0x5F, 0x69, 0) \
    CASE(F3,       VK_F3,     "\x1bOR",   "F3",         "kf3",   0x3D, 0x56, 0x60, 0x6A, 0) \
    CASE(F4,       VK_F4,     "\x1bOS",   "F4",         "kf4",   0x3E, 0x57, 0x61, 0x6B, 0) \
    CASE(F5,       VK_F5,     "\x1b[15~", "F5",         "kf5",   0x3F, 0x58, 0x62, 0x6C, 0) \
    CASE(F6,       VK_F6,     "\x1b[17~", "F6",         "kf6",   0x40, 0x59, 0x63, 0x6D, 0) \
    CASE(F7,       VK_F7,     "\x1b[18~", "F7",         "kf7",   0x41, 0x5A, 0x64, 0x6E, 0) \
    CASE(F8,       VK_F8,     "\x1b[19~", "F8",         "kf8",   0x42, 0x5B, 0x65, 0x6F, 0) \
    CASE(F9,       VK_F9,     "\x1b[20~", "F9",         "kf9",   0x43, 0x5C, 0x66, 0x70, 0) \
    CASE(F10,      VK_F10,    "\x1b[21~", "F10",        "kf10",  0x44, 0x5D, 0x67, 0x71, 0) \
    CASE(F11,      VK_F11,    "\x1b[23~", "F11",        "kf11",  0x85, 0x87, 0x89, 0x8B, 0) \
    CASE(F12,      VK_F12,    "\x1b[24~", "F12",        "kf12",  0x86, 0x88, 0x8A, 0x8C, 0) \
    CASE(ShiftTab, VK_TAB,    "\x1b[Z",   "Tab",        "kcbt",  0x0F, 0x0F, 0x0F, 0x0F, 1)
// clang-format on

namespace pc::test {

// A case, all but the virtual key.
struct KeyCase {
    PcKey key;
    const char* name;
    const char* xterm;
    const char* dom;
    const char* terminfo;
    uint8_t alone, shift, ctrl, alt;
    bool shifted;
};

#define PC_KEY_CASE(key, windows, ...) {PcKey::key, #key, __VA_ARGS__},
inline constexpr KeyCase kKeyCases[] = {PC_KEY_CASES(PC_KEY_CASE)};
#undef PC_KEY_CASE

// The modifiers a key is pressed with, and the code that gives: Ctrl's
// over Alt's, Alt's over Shift's.
struct Held {
    const char* name;
    bool shift, ctrl, alt;
    uint8_t KeyCase::*code;
    // xterm's modifier parameter for them.
    int xterm;
};

inline constexpr Held kHeld[] = {
    {"", false, false, false, &KeyCase::alone, 1},
    {"Shift-", true, false, false, &KeyCase::shift, 2},
    {"Alt-", false, false, true, &KeyCase::alt, 3},
    {"Shift-Alt-", true, false, true, &KeyCase::alt, 4},
    {"Ctrl-", false, true, false, &KeyCase::ctrl, 5},
    {"Ctrl-Shift-", true, true, false, &KeyCase::ctrl, 6},
    {"Ctrl-Alt-", false, true, true, &KeyCase::ctrl, 7},
    {"Ctrl-Shift-Alt-", true, true, true, &KeyCase::ctrl, 8},
};

}  // namespace pc::test

#endif
