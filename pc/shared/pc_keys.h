// The keys a PC keyboard sends as 00h and a second byte (INT 16h, DOS 07h),
// one row each: that second byte alone and with Shift, Ctrl or Alt, and how
// each front end's keyboard names the key. Every front end's mapping is
// derived from these rows, so a new key is one more row.
#ifndef PC_SHARED_PC_KEYS_H
#define PC_SHARED_PC_KEYS_H

#include <cstddef>
#include <cstdint>

// One ROW(...) per key, its columns in this order:
//   name     the PcKey
//   windows  the Windows virtual key; a token only the Windows front end
//            expands, since only it has <windows.h>
//   plain, shift, ctrl, alt
//            the BIOS's byte after 00h for each; the cursor and editing
//            keys keep theirs with Shift
//   terminfo the capability a terminal's entry spells the key with
//   letter   the final byte of xterm's CSI and SS3 forms (Esc [ 1 ; 5 A)
//   tilde    the numbers of its CSI n ~ forms, 0 for none: the VT220's and
//            rxvt's for Home and End
//   console  the Linux console's letter after Esc [ [ (F1-F5)
//   dom      the DOM `key` value (the keypad's keys with Num Lock off have
//            these values but their own `code`, so `key` is what names them)
//   shifted  1: the Windows and DOM key is this one only with Shift held
//            (Tab is Shift-Tab); a terminal sends it as a key of its own
// clang-format off
#define PC_KEY_TABLE(ROW) \
    /*  name      windows    plain shift ctrl  alt   terminfo letter tilde console dom  shifted */ \
    ROW(Up,       VK_UP,     0x48, 0x48, 0x8D, 0x98, "kcuu1", 'A', 0,  0, 0,   "ArrowUp",    0) \
    ROW(Down,     VK_DOWN,   0x50, 0x50, 0x91, 0xA0, "kcud1", 'B', 0,  0, 0,   "ArrowDown",  0) \
    ROW(Left,     VK_LEFT,   0x4B, 0x4B, 0x73, 0x9B, "kcub1", 'D', 0,  0, 0,   "ArrowLeft",  0) \
    ROW(Right,    VK_RIGHT,  0x4D, 0x4D, 0x74, 0x9D, "kcuf1", 'C', 0,  0, 0,   "ArrowRight", 0) \
    ROW(Home,     VK_HOME,   0x47, 0x47, 0x77, 0x97, "khome", 'H', 1,  7, 0,   "Home",       0) \
    ROW(End,      VK_END,    0x4F, 0x4F, 0x75, 0x9F, "kend",  'F', 4,  8, 0,   "End",        0) \
    ROW(PageUp,   VK_PRIOR,  0x49, 0x49, 0x84, 0x99, "kpp",   0,   5,  0, 0,   "PageUp",     0) \
    ROW(PageDown, VK_NEXT,   0x51, 0x51, 0x76, 0xA1, "knp",   0,   6,  0, 0,   "PageDown",   0) \
    ROW(Insert,   VK_INSERT, 0x52, 0x52, 0x92, 0xA2, "kich1", 0,   2,  0, 0,   "Insert",     0) \
    ROW(Delete,   VK_DELETE, 0x53, 0x53, 0x93, 0xA3, "kdch1", 0,   3,  0, 0,   "Delete",     0) \
    ROW(F1,       VK_F1,     0x3B, 0x54, 0x5E, 0x68, "kf1",   'P', 11, 0, 'A', "F1",         0) \
    ROW(F2,       VK_F2,     0x3C, 0x55, 0x5F, 0x69, "kf2",   'Q', 12, 0, 'B', "F2",         0) \
    ROW(F3,       VK_F3,     0x3D, 0x56, 0x60, 0x6A, "kf3",   'R', 13, 0, 'C', "F3",         0) \
    ROW(F4,       VK_F4,     0x3E, 0x57, 0x61, 0x6B, "kf4",   'S', 14, 0, 'D', "F4",         0) \
    ROW(F5,       VK_F5,     0x3F, 0x58, 0x62, 0x6C, "kf5",   0,   15, 0, 'E', "F5",         0) \
    ROW(F6,       VK_F6,     0x40, 0x59, 0x63, 0x6D, "kf6",   0,   17, 0, 0,   "F6",         0) \
    ROW(F7,       VK_F7,     0x41, 0x5A, 0x64, 0x6E, "kf7",   0,   18, 0, 0,   "F7",         0) \
    ROW(F8,       VK_F8,     0x42, 0x5B, 0x65, 0x6F, "kf8",   0,   19, 0, 0,   "F8",         0) \
    ROW(F9,       VK_F9,     0x43, 0x5C, 0x66, 0x70, "kf9",   0,   20, 0, 0,   "F9",         0) \
    ROW(F10,      VK_F10,    0x44, 0x5D, 0x67, 0x71, "kf10",  0,   21, 0, 0,   "F10",        0) \
    ROW(F11,      VK_F11,    0x85, 0x87, 0x89, 0x8B, "kf11",  0,   23, 0, 0,   "F11",        0) \
    ROW(F12,      VK_F12,    0x86, 0x88, 0x8A, 0x8C, "kf12",  0,   24, 0, 0,   "F12",        0) \
    ROW(ShiftTab, VK_TAB,    0x0F, 0x0F, 0x0F, 0x0F, "kcbt",  'Z', 0,  0, 0,   "Tab",        1)
// clang-format on

namespace pc {

#define PC_KEY_NAME(name, ...) name,
enum class PcKey { PC_KEY_TABLE(PC_KEY_NAME) };
#undef PC_KEY_NAME

// A row of the table, all but the Windows virtual key.
struct KeyRow {
    PcKey key;
    const char* name;
    uint8_t plain, shift, ctrl, alt;
    const char* terminfo;
    char letter;
    int tilde, otherTilde;
    char console;
    const char* dom;
    bool shifted;
};

#define PC_KEY_ROW(name, windows, ...) {PcKey::name, #name, __VA_ARGS__},
inline constexpr KeyRow kKeyRows[] = {PC_KEY_TABLE(PC_KEY_ROW)};
#undef PC_KEY_ROW

#define PC_KEY_COUNT(...) +1
inline constexpr size_t kPcKeyCount = 0 PC_KEY_TABLE(PC_KEY_COUNT);
#undef PC_KEY_COUNT
static_assert(sizeof kKeyRows / sizeof kKeyRows[0] == kPcKeyCount, "a row for every key");

// Row n is the key numbered n: both are made from the one table, in its
// order, so a key finds its row by its number.
constexpr const KeyRow& keyRow(PcKey key) { return kKeyRows[static_cast<size_t>(key)]; }

// The first row `matches` takes, or null.
template <typename Match>
const KeyRow* findKeyRow(Match matches) {
    for (const KeyRow& row : kKeyRows) {
        if (matches(row)) return &row;
    }
    return nullptr;
}

// The BIOS's byte after 00h; Ctrl wins over Alt, and Alt over Shift, as
// the BIOS has one code per key for each and none for their mixtures.
uint8_t extendedCode(const KeyRow& row, bool shift, bool ctrl, bool alt);

// Alt with a letter ('a'-'z' or 'A'-'Z') or a digit ('0'-'9'): the byte
// after 00h, the scan code of the letter's key and 78h-81h for the digit
// row's 1 to 0. Returns 0, which no key sends, for any other character.
uint8_t altKeyCode(char letterOrDigit);

// The letter ('a'-'z') or digit a US keyboard has on the key with scan
// code `scanCode`, or 0 for any other key: what Alt with that key means
// whatever the layout types there.
char letterOrDigitAt(int scanCode);

}  // namespace pc

#endif
