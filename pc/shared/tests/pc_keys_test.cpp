// The BIOS codes of the Alt-letters and Alt-digits every front end sends,
// and the cases every front end's tests press each key of the table with.
#include "pc/shared/pc_keys.h"

#include <gtest/gtest.h>

#include <cctype>

#include "pc/shared/tests/key_cases.h"

namespace pc {
namespace {

// The codes are the keys' scan codes, which run along the keyboard's rows;
// the digit row's codes start at its 1 and end at its 0.
TEST(PcKeys, AltLettersAndDigitsFollowTheKeyboardsRows) {
    struct {
        const char* keys;
        uint8_t first;
    } rows[] = {{"qwertyuiop", 0x10}, {"asdfghjkl", 0x1E}, {"zxcvbnm", 0x2C}, {"1234567890", 0x78}};
    for (const auto& row : rows) {
        uint8_t code = row.first;
        for (const char* key = row.keys; *key != '\0'; ++key, ++code) {
            EXPECT_EQ(altKeyCode(*key), code) << *key;
            if (std::isalpha(static_cast<unsigned char>(*key))) {
                EXPECT_EQ(altKeyCode(static_cast<char>(std::toupper(*key))), code) << *key;
            }
        }
    }
    for (char other : {'@', '[', '`', '{', '/', ':', ' ', '\0'})
        EXPECT_EQ(altKeyCode(other), 0) << int{other};
}

// By the key's place: the scan codes of the rows 1-0, Q-P, A-L and Z-M.
TEST(PcKeys, LettersAndDigitsByTheirKeysScanCodes) {
    const struct {
        int scanCode;
        char expected;
    } cases[] = {
        {0x02, '1'}, {0x0A, '9'}, {0x0B, '0'}, {0x10, 'q'}, {0x19, 'p'}, {0x1E, 'a'}, {0x26, 'l'},
        {0x2C, 'z'}, {0x32, 'm'}, {0x01, 0},   {0x0C, 0},   {0x0F, 0},   {0x1A, 0},   {0x1D, 0},
        {0x27, 0},   {0x2B, 0},   {0x33, 0},   {0x00, 0},   {0x110, 0},  {0x11E, 0},  {-1, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(letterOrDigitAt(c.scanCode), c.expected) << std::hex << c.scanCode;
}

// A key added to the table gets its case, or no front end's test presses it.
TEST(PcKeys, EveryKeyHasOneCaseForEveryFrontEnd) {
    int cases[kPcKeyCount] = {};
    for (const test::KeyCase& c : test::kKeyCases) ++cases[static_cast<size_t>(c.key)];
    for (const KeyRow& row : kKeyRows)
        EXPECT_EQ(cases[static_cast<size_t>(row.key)], 1) << row.name;
}

}  // namespace
}  // namespace pc
