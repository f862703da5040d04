#include "tests/windows/host/wine_session.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace e2e {
namespace {

// WINE is the build's wrapper, which starts wine only in the build's own
// prefix. Its stderr goes away with wine's in a session, and a refused run
// would only show as a page that never came; asked once before the first
// test, its refusal fails the run at once and says why.
class WineEnvironmentCheck : public ::testing::Environment {
    void SetUp() override {
        ASSERT_EQ(std::system("'" WINE "' --check-environment"), 0)
            << WINE " refused to start wine in this environment";
    }
};
[[maybe_unused]] const ::testing::Environment* const kWineEnvironmentCheck =
    ::testing::AddGlobalTestEnvironment(new WineEnvironmentCheck);

}  // namespace

WineSession::WineSession(const std::string& program, const std::vector<std::string>& args,
                         const WineOptions& options) {
    // Wine's own notes (and its background services', which inherit the
    // first program's) go to standard error: away from the screen.
    std::vector<std::string> argv = {"/bin/sh",
                                     "-c",
                                     "exec \"$0\" \"$@\" 2>/dev/null",
                                     WINE,
                                     CONSOLE_DRIVER,
                                     events.path(),
                                     reportFile.path()};
    if (!options.stdinFile.empty()) {
        argv.push_back("--stdin");
        argv.push_back(options.stdinFile);
    }
    argv.push_back(std::string(WINDOWS_PROGRAM_DIR) + "/" + program + ".exe");
    argv.insert(argv.end(), args.begin(), args.end());
    PtyOptions pty;
    pty.stdoutFile = options.stdoutFile;
    pty.rows = options.rows;
    pty.cols = options.cols;
    this->pty = std::make_unique<PtySession>(argv, pty);
}

std::string WineSession::numbers(const std::vector<int>& values) {
    std::string out;
    for (int v : values) out += (out.empty() ? "" : " ") + std::to_string(v);
    return out;
}

void WineSession::event(const std::string& line) {
    std::ofstream out(events.path(), std::ios::app | std::ios::binary);
    out << line << "\n";
}

int WineSession::waitExit(int timeoutMs) {
    int status = pty->waitExit(timeoutMs);
    if (status < 0 || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

std::map<std::string, std::string> WineSession::report() const {
    std::map<std::string, std::string> fields;
    std::istringstream lines(reportFile.contents());
    std::string key, value;
    while (lines >> key >> value) fields[key] = value;
    return fields;
}

::testing::AssertionResult consoleGivenBack(const WineSession& session) {
    auto report = session.report();
    if (report.empty())
        return ::testing::AssertionFailure() << "the console driver wrote no report";
    if (report["input-mode"] != "same") {
        return ::testing::AssertionFailure()
               << "the console's input mode is " << report["input-mode"];
    }
    if (report["buffer"] != "same") {
        return ::testing::AssertionFailure() << "the user's screen buffer is " << report["buffer"];
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult showsOnlyItsMessage(WineSession& session, const std::string& message) {
    PtySession& s = session.screen();
    if (s.row(0) != message)
        return ::testing::AssertionFailure() << "row 0 shows '" << s.row(0) << "'";
    for (int row = 1; row < 24; ++row) {
        if (row != WineSession::kMarkRow && !s.row(row).empty())
            return ::testing::AssertionFailure()
                   << "row " << row << " shows '" << s.row(row) << "'";
    }
    if (!session.userBufferShown())
        return ::testing::AssertionFailure() << "the user's buffer is not on show";
    if (session.report()["input-mode"] != "same")
        return ::testing::AssertionFailure()
               << "the input mode is " << session.report()["input-mode"];
    return ::testing::AssertionSuccess();
}

}  // namespace e2e
