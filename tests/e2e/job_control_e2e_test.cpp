// Ctrl-Z again and again, each time with a key or a mouse report arriving
// with it, so the stop lands at every point of the wait for input: between
// the wake-up and the read, in the read, while the page is drawn. After each
// resume the page must be back and the next key answered.
#include <gtest/gtest.h>
#include <signal.h>
#include <time.h>

#include <string>

#include "tests/e2e/e2e_support.h"

namespace e2e {
namespace {

struct Companion {
    const char* name;
    const char* bytes;  // typed with the Ctrl-Z
};

void PrintTo(const Companion& c, std::ostream* out) { *out << c.name; }

class CtrlZWithInput : public ::testing::TestWithParam<Companion> {};

constexpr int kCycles = 30;

void pauseMicroseconds(long us) {
    timespec pause = {0, us * 1000};
    nanosleep(&pause, nullptr);
}

TEST_P(CtrlZWithInput, EveryResumeRepaintsAndAnswersTheNextKey) {
    const Companion& companion = GetParam();
    TempFile text(numberedLines(3000));
    PtySession s({programPath("filepager"), text.path()});
    ASSERT_TRUE(s.waitForText(5, "Line 1 "));
    s.settle();

    int hangs = 0;
    for (int cycle = 0; cycle < kCycles; ++cycle) {
        // Before the Ctrl-Z, in the same write, or just after it; 0 to 200 us
        // apart: the stop comes before, during and after the program's
        // handling of the companion.
        long gapUs = (cycle / 3 % 3) * 100;
        switch (cycle % 3) {
        case 0:
            s.send(companion.bytes);
            pauseMicroseconds(gapUs);
            s.send("\x1a");
            break;
        case 1: s.send(std::string("\x1a") + companion.bytes); break;
        default:
            s.send("\x1a");
            pauseMicroseconds(gapUs);
            s.send(companion.bytes);
            break;
        }
        ASSERT_TRUE(s.waitStopped()) << "cycle " << cycle << ": Ctrl-Z did not stop the pager";

        size_t resumedAt = s.output().size();
        auto repainted = [&] {
            return s.altScreen() &&
                   s.output().find("of the sample", resumedAt) != std::string::npos &&
                   s.row(5).find("Line ") != std::string::npos;
        };
        s.resume();
        if (!s.waitUntil(repainted, 2000)) {
            // Stuck: a read waiting on the terminal in the shell's modes,
            // which only a finished line lets go of.
            ++hangs;
            s.send("\r");
            ASSERT_TRUE(s.waitUntil(repainted, 2000))
                << "cycle " << cycle << ": no page even after Enter";
        }
        s.settle(40);
        std::string top = s.row(5);
        s.send(" ");
        ASSERT_TRUE(s.waitUntil([&] { return s.row(5) != top; }, 2000))
            << "cycle " << cycle << ": the key after the resume turned no page";
    }
    EXPECT_EQ(hangs, 0) << hangs << " of " << kCycles << " resumes hung until Enter";

    s.send("\x03");
    int status = s.waitExit();
    ASSERT_TRUE(WIFSIGNALED(status)) << describeStatus(status);
    EXPECT_EQ(WTERMSIG(status), SIGINT);
    EXPECT_TRUE(terminalRestored(s));
}

const Companion kCompanions[] = {
    {"Key", " "},  // turns a page: the stop may land while it is drawn
    {"MouseMotion", "\x1b[<35;40;12M"},
};
INSTANTIATE_TEST_SUITE_P(Stress, CtrlZWithInput, ::testing::ValuesIn(kCompanions),
                         [](const ::testing::TestParamInfo<Companion>& info) {
                             return info.param.name;
                         });

}  // namespace
}  // namespace e2e
