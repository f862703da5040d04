// The BIOS codes of the Alt-letters and Alt-digits every front end sends.
#include "pc/shared/pc_keys.h"

#include <gtest/gtest.h>

#include <cctype>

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

}  // namespace
}  // namespace pc
