// The PC a terminal is shown, by what its terminfo entry says it can do.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "pc/terminal/terminal_front_end.h"

namespace pc::term {
namespace {

class TermVariable {
public:
    TermVariable() {
        if (const char* term = std::getenv("TERM")) saved = term;
    }
    ~TermVariable() {
        if (saved) {
            setenv("TERM", saved->c_str(), 1);
        } else {
            unsetenv("TERM");
        }
    }

private:
    std::optional<std::string> saved;
};

TEST(TerminalMachineConfigTest, ATerminalWithoutColoursIsShownAMonochromePc) {
    TermVariable keep;
    struct Case {
        const char* term;
        virt::Adapter adapter;
    } cases[] = {
        {"vt100", virt::Adapter::Monochrome},
        {"xterm", virt::Adapter::Colour},
        {"xterm-256color", virt::Adapter::Colour},
        // Nothing known: a colour PC, as a PC starts; the front end
        // refuses the display itself once the program draws.
        {"no-such-terminal", virt::Adapter::Colour},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.term);
        setenv("TERM", c.term, 1);
        TerminalFrontEnd frontEnd("test");
        EXPECT_EQ(frontEnd.machineConfig().adapter, c.adapter);
        EXPECT_TRUE(frontEnd.machineConfig().mousePresent);
    }
}

}  // namespace
}  // namespace pc::term
