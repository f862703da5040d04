// --help, --version and "--" on Linux: the answers need no terminal and
// leave one untouched, and after "--" an option's name is a file's.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "tests/e2e/e2e_support.h"
#include "tests/e2e/piped_run.h"

namespace e2e {
namespace {

const char* const kPrograms[] = {"filepager", "screendemo", "mousedemo"};

struct Answer {
    const char* program;
    const char* option;
};

void PrintTo(const Answer& a, std::ostream* out) { *out << a.program << " " << a.option; }

// What the program must print for the option, checked in full for
// --version and by its landmarks for --help.
::testing::AssertionResult answers(const Answer& a, const std::string& printed) {
    std::string name = a.program;
    if (std::string(a.option) == "--version") {
        std::string expected = name + " " + TEXTMODE_PROJECT_VERSION + "\n";
        if (printed == expected) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "printed '" << printed << "'";
    }
    for (const std::string& part :
         {"usage: " + name, std::string("--help"), std::string("--version"),
          std::string("Exit status: 0"), name + "(1)"}) {
        if (printed.find(part) == std::string::npos) {
            return ::testing::AssertionFailure() << "no '" << part << "' in '" << printed << "'";
        }
    }
    if (printed.rfind("usage: " + name, 0) != 0 || printed.back() != '\n') {
        return ::testing::AssertionFailure() << "not a usage of whole lines: '" << printed << "'";
    }
    return ::testing::AssertionSuccess();
}

class Options : public ::testing::TestWithParam<Answer> {};

// As a script asks: no controlling terminal, no TERM, input from /dev/null.
TEST_P(Options, AreAnsweredWithoutATerminal) {
    const Answer& a = GetParam();
    PipedResult run = runPiped({programPath(a.program), a.option}, {}, 30000, {"TERM"});
    EXPECT_EQ(describeStatus(run.status), exitedWith(0)) << run.errors;
    EXPECT_EQ(run.errors, "");
    EXPECT_TRUE(answers(a, run.output));
}

// Asked at a terminal, the answer is plain text on it: no alternate screen,
// no mouse reporting, no control sequence at all, the modes as they were.
TEST_P(Options, LeaveTheTerminalAlone) {
    const Answer& a = GetParam();
    PtySession s({programPath(a.program), a.option});
    int status = s.waitExit();
    EXPECT_EQ(describeStatus(status), exitedWith(0));
    EXPECT_EQ(s.output().find('\033'), std::string::npos) << s.output();
    EXPECT_FALSE(s.altScreenEverUsed());
    EXPECT_TRUE(terminalRestored(s));
    // The terminal turns each line feed into CR LF.
    std::string printed;
    for (char c : s.output()) {
        if (c != '\r') printed += c;
    }
    EXPECT_TRUE(answers(a, printed));
}

std::vector<Answer> allAnswers() {
    std::vector<Answer> all;
    for (const char* program : kPrograms) {
        for (const char* option : {"--help", "--version"}) all.push_back({program, option});
    }
    return all;
}
INSTANTIATE_TEST_SUITE_P(Programs, Options, ::testing::ValuesIn(allAnswers()),
                         [](const auto& info) {
                             return std::string(info.param.program) +
                                    (info.param.option[2] == 'h' ? "Help" : "Version");
                         });

// An answer that cannot be written is a failure, said on standard error.
TEST(OptionsOutput, AFullDiskIsAFailure) {
    for (const char* program : kPrograms) {
        for (const char* option : {"--help", "--version"}) {
            PipedResult run = runPiped(
                {"/bin/sh", "-c", "exec \"$0\" \"$1\" >/dev/full", programPath(program), option},
                {}, 30000, {"TERM"});
            EXPECT_EQ(describeStatus(run.status), exitedWith(1)) << program << " " << option;
            EXPECT_EQ(run.errors, std::string(program) + ": cannot write standard output\n")
                << program << " " << option;
        }
    }
}

// A folder the test works in for a while, holding a file named like an
// option.
class FolderWithOptionNames : public ::testing::Test {
protected:
    void SetUp() override {
        char name[] = "/tmp/textmode-options-XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        folder = name;
        std::ofstream(folder + "/--help") << numberedLines(3);
        char* here = getcwd(nullptr, 0);
        ASSERT_NE(here, nullptr);
        before = here;
        free(here);
        ASSERT_EQ(chdir(folder.c_str()), 0);
    }
    void TearDown() override {
        if (!before.empty()) {
            EXPECT_EQ(chdir(before.c_str()), 0);
        }
        unlink((folder + "/--help").c_str());
        rmdir(folder.c_str());
    }
    std::string folder;
    std::string before;
};

TEST_F(FolderWithOptionNames, AfterTwoDashesTheNameIsAFile) {
    PtySession s({programPath("filepager"), "--", "--help"});
    ASSERT_TRUE(s.waitForText(5, "Line 1 of the sample")) << s.row(5);
    EXPECT_TRUE(s.waitForText(7, "Line 3 of the sample")) << s.row(7);
    s.send(" ");
    EXPECT_EQ(describeStatus(s.waitExit()), exitedWith(0));

    // Missing, it is a file that cannot be opened, never the option.
    PipedResult run = runPiped({programPath("filepager"), "--", "--version"}, {}, 30000, {"TERM"});
    EXPECT_EQ(describeStatus(run.status), exitedWith(1));
    EXPECT_EQ(run.output, "");
    EXPECT_EQ(run.errors, "filepager: cannot open --version: No such file or directory\n");
}

// Only the first argument can be an option; "--" alone leaves no file.
TEST(OptionsPlace, ElsewhereTheyAreArgumentsAsBefore) {
    struct Case {
        std::vector<std::string> arguments;
        const char* errors;
    } cases[] = {
        {{"a", "--help"}, "usage: filepager FILE\n"},
        {{"--"}, "usage: filepager FILE\n"},
        {{"--", "a", "b"}, "usage: filepager FILE\n"},
        {{"-h"}, "filepager: cannot open -h: No such file or directory\n"},
        {{"--hel"}, "filepager: cannot open --hel: No such file or directory\n"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> argv{programPath("filepager")};
        argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
        PipedResult run = runPiped(argv, {}, 30000, {"TERM"});
        int expected = c.errors[0] == 'u' ? 2 : 1;
        EXPECT_EQ(describeStatus(run.status), exitedWith(expected)) << c.arguments[0];
        EXPECT_EQ(run.output, "") << c.arguments[0];
        EXPECT_EQ(run.errors, c.errors) << c.arguments[0];
    }
}

}  // namespace
}  // namespace e2e
