// The keys a terminal's entry spells, each paired with the code of its key.
#include <curses.h>
#include <gtest/gtest.h>
#include <term.h>

#include <string>

#include "pc/shared/tests/key_cases.h"
#include "pc/terminal/terminal_codes.h"

namespace pc::term {
namespace {

// Both entries give every key; the Linux console's differ most from xterm's.
TEST(TerminalKeys, EveryKeyOfAnEntryHasItsCode) {
    for (const char* name : {"xterm", "linux"}) {
        TerminalCodes codes;
        std::string why;
        ASSERT_TRUE(TerminalCodes::load(name, &codes, &why)) << why;
        int error = 0;
        ASSERT_EQ(setupterm(name, -1, &error), OK) << name;
        for (const test::KeyCase& c : test::kKeyCases) {
            const char* sequence = tigetstr(c.terminfo);
            ASSERT_TRUE(sequence != nullptr && sequence != reinterpret_cast<const char*>(-1))
                << name << " " << c.terminfo;
            std::pair<std::string, uint8_t> expected(withoutPadding(sequence), c.alone);
            bool found = false;
            for (const auto& key : codes.keys) found = found || key == expected;
            EXPECT_TRUE(found) << name << " " << c.name;
        }
        del_curterm(cur_term);
        cur_term = nullptr;
    }
}

}  // namespace
}  // namespace pc::term
