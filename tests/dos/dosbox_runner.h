// Runs a DOS program in DOSBox through scripts/dosbox-run, in a folder of
// its own, and reads back what the run left there.
#ifndef TESTS_DOS_DOSBOX_RUNNER_H
#define TESTS_DOS_DOSBOX_RUNNER_H

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace dostest {

struct DosRun {
    bool mono = false;
    std::string program;                       // a path on the host
    std::vector<std::string> args;             // the DOS command tail, word by word
    std::string keys;                          // the bytes of standard input
    std::vector<std::string> before;           // DOS commands run first
    std::vector<std::string> after;            // and afterwards
    std::map<std::string, std::string> files;  // 8.3 name (SUB/NAME.TXT) -> contents
    std::string machine = "";                  // DOSBox's machine type; "" by `mono`
    int timeout = 30;                          // seconds before DOSBox is stopped
};

class DosResult {
public:
    explicit DosResult(std::filesystem::path folder) : dir(std::move(folder)) {}
    // The program's exit status, or nothing when the run did not finish.
    std::optional<int> status;
    // What went wrong with the run itself, when status is empty.
    std::string failure;

    const std::filesystem::path& folder() const { return dir; }
    bool has(const std::string& name) const;
    std::vector<uint8_t> bytes(const std::string& name) const;
    std::string text(const std::string& name) const;

private:
    std::filesystem::path dir;
};

// The folder is made fresh for each run and removed by the caller's
// discretion (see TempFolder), so a failed test can leave it for a look.
DosResult runInDosBox(const DosRun& run, const std::filesystem::path& folder);

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return dir; }
    void keep() { kept = true; }

private:
    std::filesystem::path dir;
    bool kept = false;
};

std::string dosProgram(const std::string& name);  // FILEPAGE.COM ...
std::string dosTool(const std::string& name);     // DOSTOOL.COM, WATCH.COM

}  // namespace dostest

#endif
