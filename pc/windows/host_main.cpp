// The program on the Windows console, running the entry named by
// PROGRAM_ENTRY.
#include <windows.h>

#include <string>
#include <vector>

#include "pc/shared/built_program.h"
#include "pc/windows/run_on_console.h"

namespace {

std::string utf8(const wchar_t* text) {
    int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 0) return {};
    std::string bytes(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, bytes.data(), size, nullptr, nullptr);
    bytes.pop_back();
    return bytes;
}

}  // namespace

// The arguments as the system keeps them, in UTF-16, handed on as UTF-8:
// the ANSI code page cannot spell every file name, and a name it cannot
// spell would reach the program as question marks.
int wmain(int argc, wchar_t* wideArgv[]) {
    std::vector<std::string> arguments;
    for (int i = 0; i < argc; ++i) arguments.push_back(utf8(wideArgv[i]));
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    return pc::win::runOnConsole(PROGRAM_NAME, PROGRAM_ENTRY, argc, argv.data());
}
