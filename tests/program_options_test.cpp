// The options every program takes, read by answerOptions on the emulated
// PC: what each first argument does to the arguments and to the output.
#include "console/program_options.h"

#include <string>
#include <vector>

#include "test_support.h"

namespace testing_pc {
namespace {

using ProgramOptionsTest = PcTest;

const ProgramHelp kHelp{"filepager", "usage: filepager FILE\nPages FILE, 100%% of it.\n"};

struct Case {
    std::vector<std::string> args;  // after the program's name
    bool answered;
    const char* output;
    std::vector<std::string> left;  // the arguments after it, argv[0] first
};

TEST_F(ProgramOptionsTest, TheFirstArgumentAloneCanBeAnOption) {
    const Case cases[] = {
        {{"--help"}, true, "usage: filepager FILE\nPages FILE, 100% of it.\n", {}},
        {{"--help", "x"}, true, "usage: filepager FILE\nPages FILE, 100% of it.\n", {}},
        {{"--version", "--help"}, true, "filepager " TEXTMODE_VERSION "\n", {}},
        {{"--", "--help"}, false, "", {"filepager", "--help"}},
        {{"--", "--"}, false, "", {"filepager", "--"}},
        {{"--"}, false, "", {"filepager"}},
        {{}, false, "", {"filepager"}},
        {{"a.txt", "--help"}, false, "", {"filepager", "a.txt", "--help"}},
        {{"-h"}, false, "", {"filepager", "-h"}},
        {{"--hel"}, false, "", {"filepager", "--hel"}},
        {{"--helpme"}, false, "", {"filepager", "--helpme"}},
        {{"/?"}, false, "", {"filepager", "/?"}},
    };
    for (const Case& c : cases) {
        std::string shown;
        for (const std::string& a : c.args) shown += " " + a;
        SCOPED_TRACE("filepager" + shown);
        handles.output.clear();
        resetOutput();
        std::vector<std::string> storage{"filepager"};
        storage.insert(storage.end(), c.args.begin(), c.args.end());
        std::vector<char*> pointers;
        for (std::string& a : storage) pointers.push_back(a.data());
        pointers.push_back(nullptr);
        int argc = static_cast<int>(storage.size());
        char** argv = pointers.data();
        int status = -1;
        EXPECT_EQ(answerOptions(kHelp, &argc, &argv, &status), c.answered);
        EXPECT_EQ(handles.output, c.output);
        EXPECT_EQ(handles.error, "");
        if (c.answered) {
            EXPECT_EQ(status, 0);
            continue;
        }
        std::vector<std::string> left(argv, argv + argc);
        EXPECT_EQ(left, c.left);
        EXPECT_EQ(argv[argc], nullptr) << "the list still ends in a null pointer";
    }
}

TEST_F(ProgramOptionsTest, AnAnswerThatCannotBeWrittenIsAFailure) {
    handles.failWrites = true;
    for (const char* option : {"--help", "--version"}) {
        SCOPED_TRACE(option);
        handles.error.clear();
        resetOutput();
        std::string name = "filepager";
        std::string arg = option;
        char* argv[] = {name.data(), arg.data(), nullptr};
        char** args = argv;
        int argc = 2;
        int status = -1;
        EXPECT_TRUE(answerOptions(kHelp, &argc, &args, &status));
        EXPECT_EQ(status, 1);
        EXPECT_EQ(handles.error, "filepager: cannot write standard output\n");
    }
}

}  // namespace
}  // namespace testing_pc
