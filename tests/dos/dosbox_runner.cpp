/*
 * Turns a DosRun into files on the host and one shell command line, runs it, and reads the outcome
 * back from the folder. The program's status comes from STATUS.TXT there; without a number in it,
 * the command's exit code and error log become the failure text. The DosResult holds only the
 * folder's path and opens files when asked, so the folder must outlive the reads. A TempFolder can
 * supply that folder and deletes it on destruction unless told to keep it.
 */
#include "tests/dos/dosbox_runner.h"

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

namespace dostest {

namespace {

// Makes a word literal for the shell. A single quote cannot stand inside single quotes, so each
// one closes the string, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
std::string quoted(const std::string& word) {
    std::string out = "'";
    for (char c : word) {
        if (c == '\'') {
            out += "'\\''";
        } else {
            out += c;
        }
    }
    return out + "'";
}

void writeFile(const std::filesystem::path& path, const std::string& contents) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out << contents;
}

}  // namespace

bool DosResult::has(const std::string& name) const { return std::filesystem::exists(dir / name); }

// A file that is missing gives an empty vector, the same as an empty file; has() tells the two
// apart.
std::vector<uint8_t> DosResult::bytes(const std::string& name) const {
    std::ifstream in(dir / name, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in),
                                std::istreambuf_iterator<char>());
}

std::string DosResult::text(const std::string& name) const {
    std::vector<uint8_t> b = bytes(name);
    return std::string(b.begin(), b.end());
}

DosResult runInDosBox(const DosRun& run, const std::filesystem::path& folder) {
    DosResult result(folder);
    for (const auto& [name, contents] : run.files) writeFile(folder / name, contents);
    // The helper the --before and --after commands call.
    std::filesystem::copy_file(dosTool("DOSTOOL.COM"), folder / "DOSTOOL.COM",
                               std::filesystem::copy_options::overwrite_existing);
    // Keys and log sit beside the folder, not in it, so they do not mix with the run's own files:
    // for /tmp/a they are /tmp/a.keys and /tmp/a.log.
    std::filesystem::path keys = folder.parent_path() / (folder.filename().string() + ".keys");
    writeFile(keys, run.keys);
    // Standard error stays on DOSBox's screen, where the snapshots see it.
    std::string command = quoted(TEXTMODE_DOSBOX_RUN) + " --console-stderr";
    // A program that hangs in DOSBox is stopped well before ctest would.
    command += " --timeout " + std::to_string(run.timeout);
    if (!run.machine.empty()) {
        command += " --machine " + quoted(run.machine);
    } else if (run.mono) {
        command += " --mono";
    }
    command += " --dir " + quoted(folder.string()) + " --keys " + quoted(keys.string());
    for (const std::string& c : run.before) command += " --before " + quoted(c);
    for (const std::string& c : run.after) command += " --after " + quoted(c);
    command += " " + quoted(run.program);
    for (const std::string& a : run.args) command += " " + quoted(a);
    std::filesystem::path log = folder.parent_path() / (folder.filename().string() + ".log");
    command += " >/dev/null 2>" + quoted(log.string());
    int raw = std::system(command.c_str());
    std::filesystem::remove(keys);
    // -1 stands for a shell that could not be started or was ended by a signal.
    int code = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::ifstream status(folder / "STATUS.TXT");
    int value = 0;
    // The script removes STATUS.TXT first, so one that is there is this run's.
    if (status >> value) {
        result.status = value;
    } else {
        // The log must be read before it is removed below.
        std::ifstream in(log);
        result.failure =
            "dosbox-run failed (exit " + std::to_string(code) + "): " +
            std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::filesystem::remove(log);
    return result;
}

TempFolder::TempFolder() {
    // mkdtemp replaces the six X's in place, so it needs a writable string, which then holds the
    // real name.
    std::string templ = (std::filesystem::temp_directory_path() / "textmode-dos-XXXXXX").string();
    if (mkdtemp(templ.data()) == nullptr) std::abort();
    dir = templ;
}

TempFolder::~TempFolder() {
    if (!kept) std::filesystem::remove_all(dir);
}

std::string dosProgram(const std::string& name) {
    return std::string(TEXTMODE_DOS_PROGRAMS) + "/" + name;
}
std::string dosTool(const std::string& name) {
    return std::string(TEXTMODE_DOS_TOOLS) + "/" + name;
}

}  // namespace dostest
